#pragma once
// Opens web addresses with the desktop's default handler.
#include "shell/platform.h"

namespace zrn {

class DesktopLinkOpener : public LinkOpener {
public:
    // 0 when the desktop took the request; EINVAL when the address is no absolute URL; ENOENT when the
    // desktop has no handler for it or refused it.
    int open(const QString& address) override;
};

} // namespace zrn
