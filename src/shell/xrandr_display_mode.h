#pragma once
// Display size changes through XRandR; they take effect on X11 only and fail silently.
#include "shell/platform.h"

#include <QSize>
#include <optional>

namespace zrn {

class XrandrDisplayMode : public DisplayMode {
public:
    // Switches the screen to a mode of exactly width x height, when it has one. The size before the first
    // change is kept for restore().
    void change(int width, int height) override;
    // Returns to the size kept by the first change; nothing when no change was made since the last restore.
    void restore() override;

private:
    std::optional<QSize> before;
};

} // namespace zrn
