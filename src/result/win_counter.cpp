/*
 * Counts the win meter up by one step per tick, taking each next step from the amount just shown.
 * When the count reaches the win, the tick ends and resets the count.
 */
#include "result/win_counter.h"

#include "shell/checked.h"

namespace zrn {

namespace {

struct StepBand {
    int32_t upTo; // highest amount of the band
    int16_t step;
};

constexpr StepBand kSteps[] = {
    {100, 10}, {120, 20}, {150, 30},  {200, 40},   {300, 50},
    {450, 80}, {600, 60}, {700, 100}, {1000, 150}, {1500, 200},
};
constexpr int16_t kTopStep = 500;
constexpr int16_t kFirstStep = 10;

} // namespace

int16_t countStepFor(int32_t shown) {
    for (const StepBand& band : kSteps)
        if (shown <= band.upTo) return band.step;
    return kTopStep;
}

CountTick winCounterTick(MachineState& state, int16_t winroll) {
    if (winroll == 0) state.counted = state.spinwin;
    // A win of 35 shows 10, 20 and 30, then the fourth tick reaches 40 and ends showing 35. With
    // winroll 0 the count starts at the win, so the first tick ends.
    if (state.counted == 0) state.countstep = kFirstStep;
    add(state.counted, state.countstep);
    state.countstep = countStepFor(state.counted);
    if (state.counted >= state.spinwin) {
        state.counted = 0;
        return {true, state.spinwin};
    }
    return {false, state.counted};
}

} // namespace zrn
