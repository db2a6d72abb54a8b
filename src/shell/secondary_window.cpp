/*
 * Gives modal top-level windows one close path: unload and the close box both run Form_QueryUnload
 * once, guarded by the closed flag. Also centres a window over another, supplies a gold button
 * style sheet and registers the embedded fonts once.
 */
#include "shell/secondary_window.h"

#include "shell/assets.h"

#include <QCloseEvent>
#include <QFontDatabase>

namespace zrn {

SecondaryWindow::SecondaryWindow() {
    setWindowModality(Qt::ApplicationModal);
}

void SecondaryWindow::unload() {
    if (closed) return;
    closed = true;
    // closed is set first, so a close that the request itself triggers does not run the request
    // again.
    Form_QueryUnload();
    hide();
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    // Always accepted: the window closes even when an unload already ran the request.
    event->accept();
    if (closed) return;
    closed = true;
    Form_QueryUnload();
}

void centreOver(QWidget& window, const QWidget& reference) {
    // A minimised, maximised or full-screen reference leaves the window where it is.
    if (reference.isMinimized() || reference.isMaximized() || reference.isFullScreen()) return;
    const QRect area = reference.frameGeometry();
    const QSize size = window.frameGeometry().size();
    // Example: a reference 400 wide at left 100 with a window 200 wide puts the window at left
    // 200.
    window.move(area.left() + (area.width() - size.width()) / 2,
                area.top() + (area.height() - size.height()) / 2);
}

QString goldButtonStyle() {
    return QStringLiteral(
        "QPushButton { color: #3a2400; font-weight: bold; border: 1px solid #7a5a10; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff3b0, stop:0.45 #f2c94c,"
        " stop:0.5 #e0a800, stop:1 #b07d00); padding: 1px 6px; }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffbe0,"
        " stop:0.45 #ffd966, stop:0.5 #f0b800, stop:1 #c08a00); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b07d00,"
        " stop:1 #f2c94c); }"
        "QPushButton:focus { border: 1px solid #fff6c8; }");
}

void registerWindowFonts() {
    // A function-local flag, so a second call returns at once.
    static bool done = false;
    if (done) return;
    done = true;
    initAssets();
    for (const char* font : {":/fonts/LiberationSerif-Bold.ttf", ":/fonts/LiberationSerif-Regular.ttf",
                             ":/fonts/LiberationSans-Regular.ttf"})
        QFontDatabase::addApplicationFont(font);
}

} // namespace zrn
