/*
 * Checks that an address parses strictly as an absolute URL before handing it to the desktop.
 */
#include "shell/desktop_link_opener.h"

#include <QDesktopServices>
#include <QUrl>
#include <cerrno>

namespace zrn {

int DesktopLinkOpener::open(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return EINVAL;
    return QDesktopServices::openUrl(url) ? 0 : ENOENT;
}

} // namespace zrn
