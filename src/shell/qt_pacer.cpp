#include "shell/qt_pacer.h"

#include <QCoreApplication>
#include <cerrno>
#include <ctime>

namespace zrn {

namespace {

constexpr long long kNanosPerMilli = 1000000;

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

// Sleeps that follow one another, as the frames of the reel animation do, keep their period: each wakes a
// whole sleep after the last wake-up, so the drawing between them does not stretch the animation. After a
// longer gap the sleep starts afresh.
void QtPacer::sleep(int milliseconds) {
    if (milliseconds <= 0) return;
    const long long period = milliseconds * kNanosPerMilli;
    const long long now = monotonicNanos();
    long long target = lastWake + period;
    if (target < now - period || target > now + period) target = now + period;
    if (target > now) {
        const timespec wake{static_cast<time_t>(target / 1000000000LL),
                            static_cast<long>(target % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
        }
    }
    lastWake = target;
}

void QtPacer::yield() {
    QCoreApplication::processEvents();
}

} // namespace zrn
