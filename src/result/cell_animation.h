#pragma once
// The cell animations' frame sequences: the elephant over the scatters, the roaring lion over the wilds in
// normal play, and the lion with its multiplier badge in free spins.
#include "spin/machine_state.h"

#include <cstdint>

namespace zrn {

// One scatter tick: the trunk rises for 20 ticks and falls for 19 (ImageList1 pictures 1..20).
void scatterTick(int16_t& scattertick, int16_t& scatterframe);
// One wild tick of normal play: the lion rises for 18 ticks and falls for 17 (ImageList2 pictures, capped at
// 20).
void wildTick(int16_t& wildtick, int16_t& wildframe2);
// The last badge picture of a multiplier's group; 0 for a multiplier without a badge.
int16_t badgeTopFor(int16_t multiplier);
// One free-spin wild tick: advances the lion (1..18, looping) and the badge (cycling through its group of
// four). False when the spin shows no multiplied win, and then nothing moves.
bool freeSpinWildTick(MachineState& state);
// Whether cell is one of the reel's three cells (reel 1: 1..3, ..., reel 5: 13..15).
bool cellOnReel(int reel, int cell);

} // namespace zrn
