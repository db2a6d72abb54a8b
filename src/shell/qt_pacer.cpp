/*
 * Paces the user-interface thread on the monotonic clock. Plain sleeps and frame sleeps both end
 * in sleepUntil, which records the wake-up so that the next frameSleep counts a period from it.
 * beginFrames forgets that record, so a new run starts a period from now. The clock and the sleep
 * can be passed in; the default constructor uses the system's.
 */
#include "shell/qt_pacer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <ctime>

namespace zrn {

namespace {

constexpr long long kNanosPerMilli = 1000000;
constexpr long long kNanosPerSecond = 1000000000;

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * kNanosPerSecond + now.tv_nsec;
}

void sleepUntilMonotonic(long long wake) {
    const timespec at{static_cast<time_t>(wake / kNanosPerSecond), static_cast<long>(wake % kNanosPerSecond)};
    // The deadline is absolute, so a sleep cut short by a signal resumes toward the same instant
    // without drifting.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

} // namespace

QtPacer::QtPacer() : QtPacer(monotonicNanos, sleepUntilMonotonic) {}

QtPacer::QtPacer(Clock clock, SleepUntil sleepUntil)
    : clock_(std::move(clock)), sleepUntil_(std::move(sleepUntil)) {}

long long QtPacer::frameWake(std::optional<long long> lastWake, long long now, long long period) {
    // With a 16 ms period and the last wake at 100: now 110 gives 116, while now 140 gives 156,
    // since 116 falls before 124.
    if (!lastWake || *lastWake + period < now - period) return now + period;
    return std::min(*lastWake + period, now + period);
}

void QtPacer::sleep(int milliseconds) {
    if (milliseconds <= 0) return;
    const long long now = clock_();
    sleepUntil(now + milliseconds * kNanosPerMilli, now);
}

void QtPacer::beginFrames() {
    lastWake_.reset();
}

void QtPacer::frameSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    const long long now = clock_();
    sleepUntil(frameWake(lastWake_, now, milliseconds * kNanosPerMilli), now);
}

// A frame that follows any sleep, whole or not, counts from that sleep's wake-up.
void QtPacer::sleepUntil(long long wake, long long now) {
    // A wake time already past is still recorded, but nothing sleeps.
    if (wake > now) sleepUntil_(wake);
    lastWake_ = wake;
}

void QtPacer::yield() {
    QCoreApplication::processEvents();
}

} // namespace zrn
