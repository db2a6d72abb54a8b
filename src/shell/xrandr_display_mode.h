#pragma once
// Display size changes through XRandR; they take effect on X11 only and fail silently.
#include "shell/restorable_display_mode.h"

namespace zrn {

// The screen of the X server the program is shown on; off X11 its size is unknown and nothing is asked.
class XrandrScreen : public ScreenSizes {
public:
    std::optional<QSize> current() override;
    void set(QSize size) override;
};

class XrandrDisplayMode : public DisplayMode {
public:
    void change(int width, int height) override { book.change(width, height); }
    void restore() override { book.restore(); }

private:
    XrandrScreen screen;
    RestorableDisplayMode book{screen};
};

} // namespace zrn
