#pragma once
// The free-spin wild multiplier: drawn per free spin, standing only when a wild lies on a winning run.
#include "shell/platform.h"
#include "spin/machine_state.h"

#include <cstdint>

namespace zrn {

constexpr int kMultiplierDraw = 25; // r is drawn from 1..25

struct MultiplierDraw {
    int16_t multiplier;
    int16_t badge; // first badge picture of the wild animation
};

// multiplierdraw for r in 1..25.
MultiplierDraw multiplierFor(int r);
// Whether a played line's winning run passes through a wild on reels 2..4.
bool wildOnWinningRun(const MachineState& state);
// Sets wildmultiplier and badgeframe for r; the multiplier falls back to 1 without a wild on a winning run.
void applyMultiplier(MachineState& state, int r);
// The multiplier of a free spin: r drawn from 1..25, then applied.
void freespinbusiness(MachineState& state, RandomSource& random);

} // namespace zrn
