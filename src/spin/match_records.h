#pragma once
// What the reels show on every payline, recorded while they are drawn so the valuation needs no second look.
#include "spin/machine_state.h"
#include "spin/reel_strips.h"

namespace zrn {

class RandomSource;

// The match arrays of paying symbols 1..10 (J to tiger) as members, for loops over the symbols.
inline constexpr LineArray MachineState::*kMatchArrays[kPayingSymbols] = {
    &MachineState::jline,      &MachineState::kline,       &MachineState::zebraline,
    &MachineState::pandaline,  &MachineState::rhinoline,   &MachineState::qline,
    &MachineState::parrotline, &MachineState::pantherline, &MachineState::giraffeline,
    &MachineState::tigerline,
};

// The spin reset of the records: scatter and wild cells, the scatter count, the match arrays and wildline.
void clearDrawRecords(MachineState& state);
// Records the three rows the reel shows at stop 1..22 on every payline through them, notes the reel's scatter
// and wild cells, and sets the reel's wild flag when the lion shows (never clears it).
void recordReel(MachineState& state, int reel, int stop);
// One reel's draw: a reel whose wild flag is set is held (no number drawn), any other takes a fresh stop;
// then the reel is recorded and its resting Top fixed.
void drawReel(MachineState& state, RandomSource& random, int reel);
// The reels have stopped: a held reel's hold ends, so it is drawn again at the next spin.
void endHolds(MachineState& state);

} // namespace zrn
