#pragma once
// The win-line display's cycle: which winning line a tick shows and in which phase, and which cell frames
// of that line it shows.
#include "spin/machine_state.h"

namespace zrn {

struct WinLineTick {
    int line = 0; // the payline on show; 0 when no played line won and the display stops
    bool lit = false;
};

// Advances curline, flashtick and flash by one tick: the winning played lines take five ticks each in
// ascending order, and the fifth tick of a line is always dark.
WinLineTick nextWinLineTick(MachineState& s);

// Whether the frame over the line's cell on a reel of its winning run is shown: a wild inside the run on
// reels 2 to 4 stays shown, the other cells of the run blink with the phase.
bool runFrameShown(const MachineState& s, int line, int reel, bool lit);

} // namespace zrn
