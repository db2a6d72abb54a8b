/*
 * Draws the free-spin wild multiplier and its badge frame from r. The multiplier is kept only when
 * a played line's winning run crosses that reel's wild cell on reels 2 to 4; otherwise it falls to
 * 1.
 */
#include "result/multiplier.h"

#include "spin/reel_strips.h"

#include <algorithm>

namespace zrn {

// Bands of r give the multiplier: r 1 gives 10, 2 to 5 give 5, 6 to 14 give 3, and 15 or more give
// 2.
MultiplierDraw multiplierFor(int r) {
    if (r <= 1) return {10, 23};
    if (r <= 5) return {5, 31};
    if (r <= 14) return {3, 27};
    return {2, 23};
}

bool wildOnWinningRun(const MachineState& state) {
    bool found = false;
    for (int line = 1; line <= state.lines && line <= kPaylines; ++line) {
        const int run = state.wincount[line];
        if (run < 2 || run > 5) continue;
        // A run of 2 checks reel 2 only, and runs of 4 or 5 check reels 2 to 4.
        for (int reel = 2; reel <= std::min(run, 4); ++reel)
            if (lineCell(line, reel) == state.wildcell[reel]) found = true;
    }
    return found;
}

void applyMultiplier(MachineState& state, int r) {
    const MultiplierDraw draw = multiplierFor(r);
    state.wildmultiplier = draw.multiplier;
    state.badgeframe = draw.badge;
    if (!wildOnWinningRun(state)) state.wildmultiplier = 1;
}

void freespinbusiness(MachineState& state, RandomSource& random) {
    applyMultiplier(state, drawNumber(random, kMultiplierDraw));
}

} // namespace zrn
