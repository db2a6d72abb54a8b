#pragma once
// The win counter: the win meter counts up to the win in steps that grow with the amount shown.
#include "spin/machine_state.h"

#include <cstdint>

namespace zrn {

// The step for the next tick, by the amount shown after this tick's addition.
int16_t countStepFor(int32_t shown);

struct CountTick {
    bool ended;    // the win is shown; the counter's timer goes off
    int32_t shown; // what the win meter shows after this tick
};

// One tick of the count outside free spins; winroll 0 shows the win at the first tick.
CountTick winCounterTick(MachineState& state, int16_t winroll);

} // namespace zrn
