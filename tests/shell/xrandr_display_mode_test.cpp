#include "shell/xrandr_display_mode.h"

#include <QtTest>

using namespace zrn;

// Runs on the offscreen platform: nothing may reach a display, even when DISPLAY is set.
class XrandrDisplayModeTest : public QObject {
    Q_OBJECT
private slots:
    void offX11EveryCallIsHarmless() {
        QVERIFY(QGuiApplication::platformName() != "xcb");
        XrandrDisplayMode display;
        display.restore();
        display.change(800, 600);
        display.change(800, 600);
        display.restore();
        display.restore();
    }
};

QTEST_MAIN(XrandrDisplayModeTest)
#include "xrandr_display_mode_test.moc"
