/*
 * Hooks a widget's first paint: an event filter parented to the widget sees the first paint event
 * and queues the action for the event loop. The benchmark hook uses this to print the time and
 * resident memory, then end the process at once without unwinding.
 */
#include "shell/first_paint_probe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace zrn {

namespace {

long residentKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Any later paint passes through untouched, and the filter never consumes an event.
        if (event->type() != QEvent::Paint || done_) return false;
        done_ = true;
        // The paint in progress finishes first.
        QTimer::singleShot(0, this, [this] { action_(); });
        return false;
    }

private:
    std::function<void()> action_;
    bool done_ = false;
};

} // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> action) {
    widget->installEventFilter(new FirstPaint(widget, std::move(action)));
}

void reportFirstPaintAndQuit(QWidget* widget) {
    afterFirstPaint(widget, [] {
        std::printf("first-paint-epoch-ms %lld rss-kb %ld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), residentKilobytes());
        std::fflush(stdout);
        std::_Exit(0);
    });
}

} // namespace zrn
