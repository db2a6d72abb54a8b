/*
 * Defines the six bet-per-line buttons and five line-count buttons in button order, each with its
 * tooltip and panel place, and maps a bet amount back to its button.
 */
#include "spin/bet_tables.h"

namespace zrn {

// Entry 0 is a placeholder so that indices match button numbers.
const std::array<BetChoice, 7> bets{{
    {0, nullptr, {}},
    {1, "Bet 1 coin per line", {440, 800, 975, 660}},
    {2, "Bet 2 coins per line", {1440, 800, 975, 675}},
    {3, "Bet 3 coins per line", {2430, 800, 960, 675}},
    {5, "Bet 5 coins per line", {3380, 800, 975, 705}},
    {10, nullptr, {4400, 800, 990, 705}},
    {20, "Bet 20 coins per line", {5390, 800, 945, 705}},
}};

const std::array<LineChoice, 6> linechoices{{
    {0, nullptr, {}},
    {1, "Play 1 line", {630, 180, 930, 630}},
    {5, "play 5 lines", {1580, 180, 915, 615}},
    {10, "play 10 lines", {2510, 180, 930, 630}},
    {15, "play 15 lines", {3460, 180, 915, 645}},
    {25, "play ALL lines", {4440, 180, 930, 645}},
}};

// Returns the first button whose bet matches, for example 5 gives button 4 and 4 gives 0.
int betButton(int16_t betperline) {
    for (int k = 1; k <= 6; ++k)
        if (bets[k].bet == betperline) return k;
    return 0;
}

} // namespace zrn
