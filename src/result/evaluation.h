#pragma once
// The valuation of a draw: scatter pay and line pays read from the match records.
#include "spin/machine_state.h"
#include "spin/reel_strips.h"

#include <cstdint>

namespace zrn {

// The run from reel 1 that a match sum pays for the symbol (matchcodes); 0 when it pays nothing.
int matchRun(int16_t sum, Symbol symbol);
// paytable: credits per line at a bet of 1 for a run of 2..5; 0 when the run pays nothing.
int32_t linePay(Symbol symbol, int run);
// scatterpays: multiple of the total bet.
int scatterFactor(int16_t scatters);

// Entry resets of the valuation.
void resetForValuation(MachineState& state);
// Adds the scatter pay and the pays of lines 1..lines to spinwin and marks the paying lines.
void valueDraw(MachineState& state);

} // namespace zrn
