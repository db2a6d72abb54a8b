#include "shell/system_random.h"

#include <array>

namespace zrn {

namespace {

std::mt19937_64 seededEngine() {
    std::random_device device;
    std::array<std::random_device::result_type, 8> words{};
    for (auto& word : words)
        word = device();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937_64(seed);
}

} // namespace

SystemRandom::SystemRandom() : engine(seededEngine()) {}

// The top 53 bits scaled by 2^-53: every value is exact and the largest is 1 - 2^-53, never 1.
double SystemRandom::next() {
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

} // namespace zrn
