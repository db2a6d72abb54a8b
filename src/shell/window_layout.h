#pragma once
// Where the window's controls stand, in twips of the client area (or of the front panel for its buttons).
#include <array>

namespace zrn::layout {

struct Place {
    int left, top, width, height;
};

constexpr int kClientWidth = 12165, kClientHeight = 9030;
constexpr int kOuterWidth = 12200;

constexpr std::array<int, 6> kReelLeft{0, 990, 3010, 5070, 7110, 9150};
constexpr int kReelTop = 1025, kReelWidth = 1875, kReelHeight = 5625;

// Line tags: 1 to 13 in the left column, 14 to 26 in the right one.
constexpr int kTagWidth = 780, kTagHeight = 405, kTagLeftColumn = 130, kTagRightColumn = 11150;
constexpr std::array<int, 27> kTagTop{0,    3620, 1860, 5380, 980,  6260, 1420, 5820, 2740,
                                      4500, 3180, 4060, 2300, 4940, 1420, 2300, 5380, 4940,
                                      1860, 5820, 4060, 3180, 2740, 4500, 6260, 980,  3620};

constexpr Place kFrontPanel{0, 6700, 12135, 2175};
// The dark glass of the free-spin feature's messages and the payline viewer's bar: shown only while the front
// panel, which stands over it, is hidden.
constexpr Place kMessageGlass{0, 6780, 12000, 2070};
constexpr Place kNoCreditPanel{1440, 2880, 9405, 2220};
// The gamble panel lies over the middle reels.
constexpr Place kGamblePanel{3780, 850, 3870, 5940};

constexpr Place kCoins{6370, 800, 960, 660};
constexpr Place kNotes{7350, 800, 1230, 675};
constexpr Place kDollar{10680, 0, 615, 615};
constexpr Place kHalfCoin{10600, 550, 855, 615};
constexpr Place kAutoOn{5400, 180, 900, 630};
constexpr Place kAutoOff{6360, 180, 975, 645};
constexpr Place kOptions{7320, 180, 1185, 615};
constexpr Place kGamble{8530, 180, 1575, 1395};

constexpr Place kLastBetTitle{8880, 160, 1650, 390};
constexpr Place kThisWinTitle{8880, 160, 1755, 375};

} // namespace zrn::layout
