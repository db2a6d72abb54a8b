#pragma once
// The six bets per line and the five line counts, with their buttons on the front panel (twips of the panel).
#include "shell/window_layout.h"

#include <array>
#include <cstdint>

namespace zrn {

struct BetChoice {
    int16_t bet;
    const char* tooltip; // nullptr: the button has none
    layout::Place place;
};

struct LineChoice {
    int16_t lines;
    const char* tooltip;
    layout::Place place;
};

// Index 1..6 and 1..5 (entry 0 unused).
extern const std::array<BetChoice, 7> bets;
extern const std::array<LineChoice, 6> linechoices;

// The button of a bet per line, 0 when the bet has none.
int betButton(int16_t betperline);

} // namespace zrn
