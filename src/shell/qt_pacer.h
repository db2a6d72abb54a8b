#pragma once
// Sleeping and yielding of the user-interface thread with Qt.
#include "shell/platform.h"

namespace zrn {

class QtPacer : public Pacer {
public:
    void sleep(int milliseconds) override;
    void yield() override;

private:
    long long lastWake = 0; // monotonic nanoseconds
};

} // namespace zrn
