/*
 * Maps a uniform draw to 1..n; for n 6 and u 0.5, floor(3)+1 gives 4.
 */
#include "shell/platform.h"

#include <algorithm>
#include <cmath>

namespace zrn {

int drawNumber(RandomSource& random, int n) {
    if (n < 1) return 1;
    const double u = random.next();
    const int k = static_cast<int>(std::floor(n * u)) + 1;
    return std::clamp(k, 1, n);
}

} // namespace zrn
