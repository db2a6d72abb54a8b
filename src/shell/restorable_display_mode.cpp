/*
 * Remembers the screen size before a first change and puts it back once, on restore.
 */
#include "shell/restorable_display_mode.h"

namespace zrn {

void RestorableDisplayMode::change(int width, int height) {
    if (!before) before = screen.current();
    if (before) screen.set(QSize(width, height));
}

void RestorableDisplayMode::restore() {
    if (!before) return;
    const QSize size = *before;
    before.reset();
    screen.set(size);
}

} // namespace zrn
