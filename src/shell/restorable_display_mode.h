#pragma once
// The display-mode bookkeeping, apart from the calls that reach the screen: the size before the first change
// is remembered, and a restore returns to it once.
#include "shell/platform.h"

#include <QSize>
#include <optional>

namespace zrn {

// The screen's size and the request to change it; the real one talks to the X server.
class ScreenSizes {
public:
    virtual ~ScreenSizes() = default;
    // The size the screen shows now; nothing when it cannot be known (no X11, no display).
    virtual std::optional<QSize> current() = 0;
    // Asks for a mode of exactly this size; a size the screen has no mode for changes nothing.
    virtual void set(QSize size) = 0;
};

class RestorableDisplayMode : public DisplayMode {
public:
    explicit RestorableDisplayMode(ScreenSizes& sizes) : screen(sizes) {}
    // Remembers the size before the first change since the last restore. A screen whose size cannot be
    // read is not changed, since it could never be put back.
    void change(int width, int height) override;
    // Returns to the remembered size and forgets it; nothing when no change was made since the last restore.
    void restore() override;

private:
    ScreenSizes& screen;
    std::optional<QSize> before;
};

} // namespace zrn
