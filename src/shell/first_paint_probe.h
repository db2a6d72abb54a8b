#pragma once
#include <QWidget>
#include <functional>

namespace zrn {

// Runs the action once, from the event loop, right after the widget has painted for the first time.
void afterFirstPaint(QWidget* widget, std::function<void()> action);

// For the start-up benchmark: once the widget has painted for the first time, prints the wall-clock time
// (milliseconds since the epoch) and the process's resident memory, then ends the process.
void reportFirstPaintAndQuit(QWidget* widget);

} // namespace zrn
