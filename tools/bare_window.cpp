// The yardstick of the start-up benchmark: a bare Qt window of the machine's size, started and timed the
// same way as the machine (ZRN_BENCH_FIRST_PAINT=1 reports its first paint).
#include "shell/first_paint_probe.h"
#include "shell/widgets.h"
#include "shell/window_layout.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(zrn::px(zrn::layout::kClientWidth), zrn::px(zrn::layout::kClientHeight));
    window.move(0, 0);
    if (qEnvironmentVariableIsSet("ZRN_BENCH_FIRST_PAINT")) zrn::reportFirstPaintAndQuit(&window);
    window.show();
    return QApplication::exec();
}
