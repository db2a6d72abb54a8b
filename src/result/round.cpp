#include "result/round.h"

#include "result/evaluation.h"
#include "result/multiplier.h"
#include "result/settlement.h"
#include "shell/checked.h"
#include "spin/match_records.h"

namespace zrn {

namespace {

// Reels 1 to 5 in turn, on cleared draw records; a held reel keeps its stop.
void drawReels(MachineState& state, RandomSource& random) {
    for (int reel = 1; reel <= kReels; ++reel)
        drawReel(state, random, reel);
}

// Values and books the drawn reels until a draw stands. The re-draw is a loop, so voids never deepen the
// stack.
void settleDraw(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink) {
    for (;;) {
        sink.valuing();
        if (record.reelspeed == 0) record.reelspeed = 1;
        resetForValuation(state);
        valueDraw(state);
        if (state.freespinmode != 0) freespinbusiness(state, random);
        const Booking booking = bookSpin(state, record);
        if (payoutStands(state, record.machinepay, random)) return;
        voidSpin(state, record, booking);
        clearDrawRecords(state);
        sink.redrawing();
        drawReels(state, random);
    }
}

// The count of awards, the feature's length, the spins shown and the awarding spin's win into the feature
// total.
std::optional<AwardBooked> awardFreeSpins(MachineState& state, PlayerRecord& record) {
    const std::optional<FreeSpinAward> award = freeSpinAwardFor(state.scatters);
    if (!award) return std::nullopt;
    AwardBooked booked{*award, state.freespinmode == 0, false};
    add(record.howmanyspins, 1);
    add(state.freespinslimit, award->limitGrowth);
    state.spinsawarded = award->shown;
    // The awarding spin's win reaches the bank only through the take-win.
    booked.winInTotal = add(state.freetotal, state.spinwin);
    return booked;
}

} // namespace

void clearSpinRecords(MachineState& state) {
    state.scattercell.fill(0);
    state.wincount.fill(0);
}

void endSpin(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink) {
    settleDraw(state, record, random, sink);
    sink.stood();
    endHolds(state);
    if (const std::optional<AwardBooked> booked = awardFreeSpins(state, record)) {
        sink.awarding(*booked);
        state.freespinmode = -1;
        sink.awarded();
    }
    sink.ending();
    if (state.freespinmode == 0) {
        add(record.bank, state.spinwin);
        sink.credited();
        return;
    }
    const FreeSpinCount count = countFreeSpin(state);
    if (count.completed) state.freespinmode = 0;
    sink.counted(count);
}

void takeWin(MachineState& state, PlayerRecord& record) {
    state.freespinsdone = state.freespinslimit = 0;
    state.freespinmode = 0;
    add(record.bank, state.freetotal);
    state.freewin = state.freetotal;
    state.freetotal = 0;
}

void playSpin(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink) {
    clearSpinRecords(state);
    clearDrawRecords(state);
    drawReels(state, random);
    endSpin(state, record, random, sink);
}

int playRound(MachineState& state, PlayerRecord& record, RandomSource& random, RoundSink& sink) {
    playSpin(state, record, random, sink);
    int freeSpins = 0;
    for (; state.freespinmode != 0; ++freeSpins)
        playSpin(state, record, random, sink);
    if (state.freespinslimit > 0) takeWin(state, record);
    return freeSpins;
}

} // namespace zrn
