/*
 * Maps a reel or symbol number onto the matching named fields of the machine state, so that
 * callers can loop by number. Reels other than 1..4 get reel 5's stop and top. Only reels 2..4
 * have wild and held flags; other reels give nullptr, which callers must test. Symbols 1..9 have
 * their own line arrays, and every other number gets the tiger array.
 */
#include "spin/machine_state.h"

namespace zrn {

int16_t& MachineState::stopOf(int reel) {
    switch (reel) {
    case 1:
        return stop1;
    case 2:
        return stop2;
    case 3:
        return stop3;
    case 4:
        return stop4;
    default:
        // Any reel number outside 1..4, such as 0 or 6, lands here.
        return stop5;
    }
}

int32_t& MachineState::reelTopOf(int reel) {
    switch (reel) {
    case 1:
        return reel1top;
    case 2:
        return reel2top;
    case 3:
        return reel3top;
    case 4:
        return reel4top;
    default:
        return reel5top;
    }
}

int16_t* MachineState::wildFlagOf(int reel) {
    switch (reel) {
    case 2:
        return &wild2;
    case 3:
        return &wild3;
    case 4:
        return &wild4;
    default:
        // Reels 1 and 5, and any other number, have no flag.
        return nullptr;
    }
}

int16_t* MachineState::heldFlagOf(int reel) {
    switch (reel) {
    case 2:
        return &held2;
    case 3:
        return &held3;
    case 4:
        return &held4;
    default:
        return nullptr;
    }
}

LineArray& MachineState::matchArray(int symbol) {
    // The non-const overload reuses the const mapping, so both overloads always agree.
    return const_cast<LineArray&>(static_cast<const MachineState*>(this)->matchArray(symbol));
}

const LineArray& MachineState::matchArray(int symbol) const {
    switch (symbol) {
    case 1:
        return jline;
    case 2:
        return kline;
    case 3:
        return zebraline;
    case 4:
        return pandaline;
    case 5:
        return rhinoline;
    case 6:
        return qline;
    case 7:
        return parrotline;
    case 8:
        return pantherline;
    case 9:
        return giraffeline;
    default:
        // Symbol 10, and any number outside 1..9, gets the tiger array.
        return tigerline;
    }
}

} // namespace zrn
