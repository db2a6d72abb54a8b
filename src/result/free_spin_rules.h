#pragma once
// The free-spin feature's table, counting, captions and pacing, apart from the window.
#include "spin/machine_state.h"

#include <QString>
#include <optional>

namespace zrn {

struct FreeSpinAward {
    int16_t shown;       // free spins named in the caption
    int16_t limitGrowth; // added to freespinslimit: the awarding spin counts as the feature's first
};

// freespinaward by the scatters in the window; none below 3.
std::optional<FreeSpinAward> freeSpinAwardFor(int scatters);

// What the counting at the end of a feature spin decided.
struct FreeSpinCount {
    std::optional<int> remaining; // free spins still to come, when the caption shows them
    bool completed = false;
};

// Counts the spin that has just ended (freespinsdone += 1) and tells whether the feature is complete.
FreeSpinCount countFreeSpin(MachineState& state);
// The free spins that will still follow the one now ending or about to start.
int spinsToCome(const MachineState& state);

QString awardedCaption(int spins);
QString remainingCaption(int spins);
QString completedCaption();

// Win-counter ticks that the hold shows a free spin's result before the pacing takes over.
constexpr int kHoldTicks = 20;
// Pacing ticks after the reels stopped that must have passed before the next free spin is pressed.
constexpr int kRespinAfterTicks = 65;
// The hold's tick: true when the hold ends (holdticks back to 0).
bool holdEnds(int16_t& holdticks);

// The banner swims left to right across the window at a fixed height; its frames are paced so that the swim
// takes the same time on any machine.
constexpr int kSwimTop = 6800, kSwimFirstLeft = -5999, kSwimLastLeft = 12000;
constexpr int kSwimFrames = 150, kSwimFrameMs = 16;
// The banner's Left (twips) at frame 0..kSwimFrames-1.
int swimLeft(int frame);

} // namespace zrn
