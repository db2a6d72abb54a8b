/*
 * Steps the frame counters of the cell animations. The scatter and the normal-play wild share one
 * rise-and-fall stepper, while the free-spin tick moves the lion and its multiplier badge
 * together. Cells are numbered three to a reel.
 */
#include "result/cell_animation.h"

namespace zrn {

namespace {

constexpr int kScatterCycle = 39, kScatterRise = 20, kScatterTop = 20;
constexpr int kWildCycle = 35, kWildRise = 18, kWildTop = 20;
constexpr int kLionFrames = 18;
constexpr int kBadgeGroup = 4;

// One step of a rise-and-fall cycle: up while the tick is below the rise, down after it, capped at the top.
void riseAndFall(int16_t& tick, int16_t& frame, int cycle, int rise, int top) {
    // The wrap comes before the step: with cycle 39 and rise 20, ticks 0..19 raise the frame and
    // ticks 20..38 lower it.
    if (tick >= cycle) tick = 0;
    if (tick >= rise)
        --frame;
    else
        ++frame;
    // The frame is capped only at the top; no lower bound is applied here.
    if (frame > top) frame = static_cast<int16_t>(top);
    ++tick;
}

} // namespace

void scatterTick(int16_t& scattertick, int16_t& scatterframe) {
    riseAndFall(scattertick, scatterframe, kScatterCycle, kScatterRise, kScatterTop);
}

void wildTick(int16_t& wildtick, int16_t& wildframe2) {
    riseAndFall(wildtick, wildframe2, kWildCycle, kWildRise, kWildTop);
}

// Each multiplier's group ends at 24, 28, 32 or 36, four pictures apart.
int16_t badgeTopFor(int16_t multiplier) {
    switch (multiplier) {
    case 2:
        return 24;
    case 3:
        return 28;
    case 5:
        return 32;
    case 10:
        return 36;
    default:
        return 0;
    }
}

bool freeSpinWildTick(MachineState& state) {
    if (state.spinwin < 1 || state.wildmultiplier == 1) return false;
    state.badgetop = badgeTopFor(state.wildmultiplier);
    ++state.badgeframe;
    // With multiplier 3 the top is 28, and a frame stepping to 29 drops back to 25, so the badge
    // cycles through 25..28.
    if (state.badgeframe > state.badgetop)
        state.badgeframe = static_cast<int16_t>(state.badgetop - kBadgeGroup + 1);
    ++state.wildframe;
    if (state.wildframe > kLionFrames) state.wildframe = 1;
    return true;
}

bool cellOnReel(int reel, int cell) {
    // For reel 2, first is 4, so only cells 4..6 match.
    const int first = (reel - 1) * 3 + 1;
    return cell >= first && cell <= first + 2;
}

} // namespace zrn
