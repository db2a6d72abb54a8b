#pragma once
// Where the gamble panel's controls stand, in twips of the panel.
#include "gamble/card_bets.h"
#include "shell/window_layout.h"

namespace zrn::layout {

constexpr Place kRiskCaption{480, 45, 2895, 540};
constexpr Place kColourCaption{240, 450, 0, 0};
constexpr Place kSuitCaption{240, 750, 0, 0};
constexpr Place kCardHolder{1080, 1080, 1605, 2400};
constexpr std::array<Place, 5> kSuitBets{
    {{}, {240, 1080, 810, 810}, {2680, 1080, 810, 810}, {240, 2640, 810, 810}, {2680, 2640, 810, 810}}};
constexpr Place kBetRed{60, 3480, 1020, 450};
constexpr Place kCollect{1100, 3480, 1560, 450};
constexpr Place kBetBlack{2680, 3480, 1020, 450};
constexpr int kHistorySize = 495;
constexpr Place kPastHistory{600, 4440, 2535, 300};
constexpr Place kWinBanner{705, 5000, 2250, 450};
constexpr Place kLoseBanner{720, 5000, 2250, 450};
// A banner slides down at this Left, one twip a step, from the first Top to the last.
constexpr int kBannerLeft = 700, kBannerFirstTop = 10, kBannerLastTop = 4800;

} // namespace zrn::layout
