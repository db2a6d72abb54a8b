/*
 * Rules of the free-spin feature over MachineState: the award lookup, the counting of each
 * finished feature spin, the caption texts, the hold counter and the banner's swim positions.
 */
#include "result/free_spin_rules.h"

#include "result/pay_tables.h"
#include "shell/checked.h"

namespace zrn {

std::optional<FreeSpinAward> freeSpinAwardFor(int scatters) {
    if (scatters < 3 || scatters > 5) return std::nullopt;
    const int16_t spins = kFreeSpinAwards[static_cast<std::size_t>(scatters)];
    // The awarding spin counts as the feature's first.
    return FreeSpinAward{spins, static_cast<int16_t>(spins + 1)};
}

// The 1 is the spin now in progress; with a limit of 11 and 3 spins done, 7 are still to come.
int spinsToCome(const MachineState& state) {
    return state.freespinslimit - 1 - state.freespinsdone;
}

FreeSpinCount countFreeSpin(MachineState& state) {
    FreeSpinCount count;
    // A spin with an award keeps the caption of its award.
    if (state.freespinsdone > 0 && state.scatters < 3) count.remaining = spinsToCome(state);
    add(state.freespinsdone, 1);
    // A spin with three or more scatters never completes the feature.
    count.completed = state.scatters < 3 && state.freespinsdone == state.freespinslimit;
    return count;
}

QString awardedCaption(int spins) {
    return "     Freespins Awarded = " + QString::number(spins);
}

QString remainingCaption(int spins) {
    return "     Freespins Remaining  " + QString::number(spins);
}

QString completedCaption() {
    return "Freespins Completed          ";
}

// Returns true on the 21st call, after which holdticks is reset to 0.
bool holdEnds(int16_t& holdticks) {
    add(holdticks, 1);
    if (holdticks <= kHoldTicks) return false;
    holdticks = 0;
    return true;
}

int swimLeft(int frame) {
    const long long span = kSwimLastLeft - kSwimFirstLeft;
    // The position runs linearly from -5999 at frame 0 to 12000 at frame 149, using integer
    // division.
    return kSwimFirstLeft + static_cast<int>(span * frame / (kSwimFrames - 1));
}

} // namespace zrn
