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
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || done) return false;
        done = true;
        QTimer::singleShot(0, [] {
            std::printf("first-paint-epoch-ms %lld rss-kb %ld\n",
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), residentKilobytes());
            std::fflush(stdout);
            std::_Exit(0);
        });
        return false;
    }

private:
    bool done = false;
};

} // namespace

void reportFirstPaintAndQuit(QWidget* widget) {
    widget->installEventFilter(new FirstPaint(widget));
}

} // namespace zrn
