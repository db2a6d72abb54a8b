#pragma once
// The game round as rules: a spin from its draw to its credit, with every void and re-draw, and the free-spin
// feature from its award to the take-win. The window runs these steps and shows them through a RoundSink; a
// simulation runs them with nothing shown.
#include "result/free_spin_rules.h"
#include "shell/platform.h"
#include "shell/player_record.h"
#include "spin/machine_state.h"

#include <optional>

namespace zrn {

// An award of free spins as booked.
struct AwardBooked {
    FreeSpinAward award;
    bool first = false;      // no feature was running: not a retrigger
    bool winInTotal = false; // the awarding spin's win went into freetotal
};

// What happens between the round's steps. The window shows, sounds, sleeps and yields there; every step does
// nothing unless overridden.
class RoundSink {
public:
    virtual ~RoundSink() = default;
    // A draw is about to be valued: the first draw of a spin and every re-draw.
    virtual void valuing() {}
    // A voided draw's books and records are cleared; the reels are drawn again next.
    virtual void redrawing() {}
    // The draw stands and is booked: the reels come to rest.
    virtual void stood() {}
    // Free spins are booked; the feature runs from after this step.
    virtual void awarding(const AwardBooked&) {}
    // The feature runs.
    virtual void awarded() {}
    // The spin is about to be counted (in the feature) or credited.
    virtual void ending() {}
    // A spin of the feature is counted; a completed feature has already ended its free-spin mode.
    virtual void counted(const FreeSpinCount&) {}
    // A paid spin's win is in the bank.
    virtual void credited() {}
};

// The per-spin records that the draw does not rebuild: scatter cells and win counts.
void clearSpinRecords(MachineState& state);
// From the drawn reels to the end of the spin: the settlement (a win that the payout level voids is taken
// back and the reels are drawn again, until a draw stands), the end of the holds, the award, then the count
// of a feature spin or the credit of a paid one.
void endSpin(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink);
// Ends the feature and puts its total into the bank; freewin keeps it as the gamble's stake.
void takeWin(MachineState& state, PlayerRecord& record);

// One spin, paid or free, from its draw to its end.
void playSpin(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink);
// A paid spin at the current bet and lines, outside a feature, and the feature it awards, played to the
// take-win with nothing shown; the credit is not tested. Returns the free spins played.
int playRound(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink);

} // namespace zrn
