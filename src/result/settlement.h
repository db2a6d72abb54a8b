#pragma once
// Booking a valued draw and the payout level's void of a winning draw.
#include "shell/platform.h"
#include "shell/player_record.h"
#include "spin/machine_state.h"

#include <cstdint>

namespace zrn {

// What bookSpin actually booked: a step whose result would not fit is skipped, and a void must take back
// only the steps that were done.
struct Booking {
    int32_t win = 0; // spinwin as booked (after the multiplier in a free spin)
    int16_t bet = 0; // the total bet as booked (normal spins)
    bool total = false;
    bool freetotal = false;
    bool wager = false;
    bool games = false;
    bool bank = false;
};

// Free spin: applies the wild multiplier and books the win to total (and to freetotal below 3 scatters).
// Normal spin: books the win, the bet and the game, and takes the bet from the credit.
Booking bookSpin(MachineState& state, PlayerRecord& record);
// The payout check for a drawn x.
bool drawStands(const MachineState& state, int x);
// The payout check: x drawn from 1..N, N the payout level machinepay; a level below 1 plays as level 5.
bool payoutStands(const MachineState& state, int16_t machinepay, RandomSource& random);
// Takes back what bookSpin booked and clears the voided draw's hold flags, win, scatters and win counts.
void voidSpin(MachineState& state, PlayerRecord& record, const Booking& booked);

} // namespace zrn
