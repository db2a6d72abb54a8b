#pragma once
#include <QWidget>

namespace zrn {

// For the start-up benchmark: once the widget has painted for the first time, prints the wall-clock time
// (milliseconds since the epoch) and the process's resident memory, then ends the event loop.
void reportFirstPaintAndQuit(QWidget* widget);

} // namespace zrn
