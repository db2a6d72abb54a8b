/*
 * Books a valued draw, asks the payout level whether a winning draw stands, and takes back a
 * voided booking. Each Booking flag holds the result of the checked add or sub for its step.
 * voidSpin reverses only the flagged steps, then clears the draw's wilds, holds, win, scatters and
 * win counts before the re-draw.
 */
#include "result/settlement.h"

#include "shell/checked.h"

namespace zrn {

namespace {

Booking bookFreeSpin(MachineState& state, PlayerRecord& record) {
    Booking booked;
    // spinwin is multiplied in place. A void does not divide it back; voidSpin sets spinwin to 0.
    mul(state.spinwin, state.wildmultiplier);
    booked.win = state.spinwin;
    booked.total = add(record.total, booked.win);
    // With three or more scatters the win stays out of freetotal here, because the award adds
    // spinwin to freetotal.
    if (state.scatters < 3) booked.freetotal = add(state.freetotal, booked.win);
    return booked;
}

Booking bookPaidSpin(MachineState& state, PlayerRecord& record) {
    Booking booked;
    booked.win = state.spinwin;
    booked.bet = product16(state.betperline, state.lines);
    booked.total = add(record.total, booked.win);
    booked.wager = add(record.wager, booked.bet);
    booked.games = add(record.games, 1);
    booked.bank = sub(record.bank, booked.bet);
    return booked;
}

} // namespace

Booking bookSpin(MachineState& state, PlayerRecord& record) {
    return state.freespinmode != 0 ? bookFreeSpin(state, record) : bookPaidSpin(state, record);
}

bool drawStands(const MachineState& state, int x) {
    // A draw stands on x of 1 or 3, on any hold on reels 2 to 4, or when there is no win. At level
    // 5, x of 2, 4 or 5 voids a win.
    return x == 1 || x == 3 || state.held2 > 0 || state.held3 > 0 || state.held4 > 0 || state.spinwin <= 0;
}

// A level below 1 can only come from a store edited by hand; it plays as the preset, not as the most generous
// level (1), and the stored value is left alone.
bool payoutStands(const MachineState& state, int16_t machinepay, RandomSource& random) {
    constexpr int16_t presetLevel = 5;
    return drawStands(state, drawNumber(random, machinepay < 1 ? presetLevel : machinepay));
}

void voidSpin(MachineState& state, PlayerRecord& record, const Booking& booked) {
    state.wild2 = state.wild3 = state.wild4 = 0;
    state.held2 = state.held3 = state.held4 = 0;
    if (booked.freetotal) sub(state.freetotal, booked.win);
    if (booked.wager) sub(record.wager, booked.bet);
    if (booked.total) sub(record.total, booked.win);
    if (booked.bank) add(record.bank, booked.bet);
    if (booked.games) sub(record.games, 1);
    state.spinwin = 0;
    state.scatters = 0;
    state.wincount.fill(0);
}

} // namespace zrn
