#pragma once
// The machine's pays, in one place for the game and for the painter of the paytable picture.
#include "spin/reel_strips.h"

#include <array>
#include <cstdint>

namespace zrn {

struct PayRow {
    Symbol symbol;
    std::array<int32_t, 4> pays; // credits per line at a bet of 1 for runs of 2, 3, 4 and 5; 0: no pay
};

// paytable, in the order in which a line's symbols are tested.
inline constexpr std::array<PayRow, kPayingSymbols> kPaytable{{
    {Rhino, {0, 20, 40, 125}},
    {Panther, {0, 300, 600, 1500}},
    {Tiger, {0, 100, 250, 800}},
    {Giraffe, {0, 20, 50, 150}},
    {Panda, {0, 100, 250, 800}},
    {Zebra, {2, 10, 20, 100}},
    {K, {0, 15, 50, 175}},
    {Q, {0, 10, 20, 100}},
    {Parrot, {0, 50, 75, 150}},
    {J, {0, 5, 20, 100}},
}};

// scatterpays: multiples of the total bet for 0 to 5 scatters anywhere in the window.
inline constexpr std::array<int, 6> kScatterPays{0, 0, 1, 5, 10, 20};

// freespinaward: free spins for 0 to 5 scatters (an award needs three).
inline constexpr std::array<int16_t, 6> kFreeSpinAwards{0, 0, 0, 10, 15, 20};

} // namespace zrn
