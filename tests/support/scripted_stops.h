#pragma once
// Reel stops of scripted draws that the tests of spins share, with what they show at a bet of 1.
#include <vector>

namespace zrn::test {

using Stops = std::vector<int>;

// Elephants on reels 1 to 3, 4 or 5; no lion in the window. 5 credits at a bet of 1 on one line.
inline const Stops kThreeScatters{10, 7, 4, 1, 1};
inline const Stops kFourScatters{10, 7, 4, 5, 1};
inline const Stops kFiveScatters{10, 7, 4, 5, 7};
// Line 1 shows zebra, zebra, zebra: 10 credits at a bet of 1.
inline const Stops kZebraThree{3, 4, 18, 1, 1};
// Line 1 shows zebra, lion, zebra: the lion on a winning run.
inline const Stops kZebraThroughLion{3, 1, 18, 1, 1};
// Nothing pays on line 1, no scatter, no wild.
inline const Stops kNoWin{1, 3, 1, 1, 1};

} // namespace zrn::test
