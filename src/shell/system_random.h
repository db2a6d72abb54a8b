#pragma once
// The run's random numbers: one generator, seeded once from the operating system.
#include "shell/platform.h"

#include <random>

namespace zrn {

class SystemRandom : public RandomSource {
public:
    SystemRandom();
    double next() override;

private:
    std::mt19937_64 engine;
};

} // namespace zrn
