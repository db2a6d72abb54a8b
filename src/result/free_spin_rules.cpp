#include "result/free_spin_rules.h"

#include "shell/checked.h"

namespace zrn {

std::optional<FreeSpinAward> freeSpinAwardFor(int scatters) {
    switch (scatters) {
    case 3:
        return FreeSpinAward{10, 11};
    case 4:
        return FreeSpinAward{15, 16};
    case 5:
        return FreeSpinAward{20, 21};
    default:
        return std::nullopt;
    }
}

int spinsToCome(const MachineState& state) {
    return state.freespinslimit - 1 - state.freespinsdone;
}

FreeSpinCount countFreeSpin(MachineState& state) {
    FreeSpinCount count;
    // A spin with an award keeps the caption of its award.
    if (state.freespinsdone > 0 && state.scatters < 3) count.remaining = spinsToCome(state);
    add(state.freespinsdone, 1);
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

bool holdEnds(int16_t& holdticks) {
    add(holdticks, 1);
    if (holdticks <= kHoldTicks) return false;
    holdticks = 0;
    return true;
}

int swimLeft(int frame) {
    const long long span = kSwimLastLeft - kSwimFirstLeft;
    return kSwimFirstLeft + static_cast<int>(span * frame / (kSwimFrames - 1));
}

} // namespace zrn
