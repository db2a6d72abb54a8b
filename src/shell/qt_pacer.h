#pragma once
// Sleeping and yielding of the user-interface thread with Qt.
#include "shell/platform.h"

#include <functional>
#include <optional>

namespace zrn {

class QtPacer : public Pacer {
public:
    // Monotonic time in nanoseconds, and a sleep until such a time.
    using Clock = std::function<long long()>;
    using SleepUntil = std::function<void(long long)>;

    QtPacer();
    QtPacer(Clock clock, SleepUntil sleepUntil);

    void sleep(int milliseconds) override;
    void beginFrames() override;
    void frameSleep(int milliseconds) override;
    void yield() override;

    // When a frame's sleep ends: a period after the run's previous wake-up, or a period from now for the
    // run's first frame and for a frame that has fallen more than a period behind.
    static long long frameWake(std::optional<long long> lastWake, long long now, long long period);

private:
    void sleepUntil(long long wake, long long now);

    Clock clock_;
    SleepUntil sleepUntil_;
    std::optional<long long> lastWake_;
};

} // namespace zrn
