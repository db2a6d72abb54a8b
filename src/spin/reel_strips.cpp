/*
 * Holds the reels' fixed tables and answers lookups on them by 1-based reel, payline, position or
 * picture row, with no range checks. The 24-position strips feed the draw, and the picture rows
 * add filler rows around them for the running reels. The weights, payline rows and cell numbers
 * let one shown row be credited to every payline through it, via rowLines.
 */
#include "spin/reel_strips.h"

#include "spin/machine_state.h"

#include <array>

namespace zrn {

namespace {

// reelstrips: position 1..24 (rows), reels 1..5 (columns).
constexpr Symbol kStrips[kStripPositions][kReels] = {
    {Panda, Zebra, Panther, Rhino, Zebra},    // 1
    {J, Lion, Zebra, Panda, Parrot},          // 2
    {K, K, Q, Giraffe, K},                    // 3
    {Zebra, Q, Parrot, K, Q},                 // 4
    {Parrot, Zebra, Panda, Zebra, Panda},     // 5
    {J, J, Elephant, Giraffe, Rhino},         // 6
    {Rhino, Q, Rhino, Elephant, J},           // 7
    {Zebra, Giraffe, Parrot, Rhino, Panther}, // 8
    {Q, Elephant, Giraffe, Panda, Elephant},  // 9
    {Giraffe, Rhino, Panda, Q, Rhino},        // 10
    {Zebra, Panda, Lion, Lion, Zebra},        // 11
    {Elephant, Q, Zebra, J, Giraffe},         // 12
    {J, J, Parrot, Zebra, Q},                 // 13
    {Giraffe, Tiger, J, K, Panda},            // 14
    {Q, K, Q, Parrot, J},                     // 15
    {Tiger, Zebra, Rhino, Zebra, Parrot},     // 16
    {J, Parrot, Panther, J, Rhino},           // 17
    {Panda, Tiger, Tiger, Panther, Tiger},    // 18
    {K, Q, Zebra, Tiger, Panther},            // 19
    {Parrot, J, Rhino, Zebra, Giraffe},       // 20
    {K, Panther, J, Rhino, K},                // 21
    {Panther, Giraffe, K, Q, J},              // 22
    {Zebra, Zebra, Panda, Parrot, Zebra},     // 23
    {Parrot, Rhino, Zebra, Panda, Parrot},    // 24
};

// Filler rows of the reel pictures, seen only while a reel runs.
constexpr Symbol kRow0[kReels] = {Zebra, K, Parrot, Elephant, K};
// Rows 25 to 28 of each reel picture, below strip position 24; reelRowSymbol maps row 25 to the
// first of these.
constexpr Symbol kRowsBelow[4][kReels] = {
    {Rhino, Lion, Rhino, Lion, Q},  // 25
    {Q, K, Q, K, Panther},          // 26
    {K, Q, Parrot, Rhino, Giraffe}, // 27
    {Parrot, J, K, J, Q},           // 28
};

// reelweights: every subset of reels has its own sum.
constexpr int kWeights[kReels] = {8, 7, 6, 10, 20};

// linecells: the row each payline takes on reels 1..5.
constexpr Row kLineRows[kPaylines][kReels] = {
    {Middle, Middle, Middle, Middle, Middle}, // 1
    {Top, Top, Top, Top, Top},                // 2
    {Bottom, Bottom, Bottom, Bottom, Bottom}, // 3
    {Top, Middle, Bottom, Middle, Top},       // 4
    {Bottom, Middle, Top, Middle, Bottom},    // 5
    {Top, Top, Middle, Top, Top},             // 6
    {Bottom, Bottom, Middle, Bottom, Bottom}, // 7
    {Middle, Top, Top, Top, Middle},          // 8
    {Middle, Bottom, Bottom, Bottom, Middle}, // 9
    {Middle, Middle, Top, Middle, Middle},    // 10
    {Middle, Middle, Bottom, Middle, Middle}, // 11
    {Top, Middle, Middle, Middle, Top},       // 12
    {Bottom, Middle, Middle, Middle, Bottom}, // 13
    {Top, Middle, Top, Middle, Top},          // 14
    {Middle, Top, Middle, Top, Middle},       // 15
    {Bottom, Middle, Bottom, Middle, Bottom}, // 16
    {Middle, Bottom, Middle, Bottom, Middle}, // 17
    {Top, Bottom, Top, Bottom, Top},          // 18
    {Bottom, Top, Bottom, Top, Bottom},       // 19
    {Middle, Top, Bottom, Top, Middle},       // 20
    {Middle, Bottom, Top, Bottom, Middle},    // 21
    {Middle, Top, Middle, Bottom, Middle},    // 22
    {Middle, Bottom, Middle, Top, Middle},    // 23
    {Top, Top, Top, Middle, Bottom},          // 24
    {Bottom, Bottom, Bottom, Middle, Top},    // 25
};

using RowLists = std::array<std::array<std::vector<int>, kWindowRows>, kReels>;

// Each payline is pushed once per reel into the list of the row it takes there, so every reel's
// three lists hold all 25 lines between them. Each list is in ascending order because the lines
// are walked from 1 up.
RowLists buildRowLists() {
    RowLists lists;
    for (int line = 1; line <= kPaylines; ++line)
        for (int reel = 1; reel <= kReels; ++reel)
            lists[reel - 1][lineRow(line, reel)].push_back(line);
    return lists;
}

} // namespace

// Row 0 is the top filler, rows 1 to 24 the strip, and anything above 24 a lower filler: row 27
// reads kRowsBelow[2].
Symbol reelRowSymbol(int reel, int row) {
    if (row == 0) return kRow0[reel - 1];
    if (row <= kStripPositions) return kStrips[row - 1][reel - 1];
    return kRowsBelow[row - kStripPositions - 1][reel - 1];
}

// No wrap-around past position 24: a caller passing stop 22 plus row 2 reads the last position.
Symbol stripSymbol(int reel, int position) {
    return kStrips[position - 1][reel - 1];
}

int reelWeight(int reel) {
    return kWeights[reel - 1];
}

Row lineRow(int payline, int reel) {
    return kLineRows[payline - 1][reel - 1];
}

// Reel 1 gives 1 to 3 from top to bottom, reel 2 gives 6 to 4, and reel 5 Bottom gives 3*4+2+1 =
// 15.
int cellNumber(int reel, Row row) {
    // Odd reels count downwards, even reels upwards.
    return reel % 2 == 1 ? 3 * (reel - 1) + row + 1 : 3 * reel - row;
}

// Payline 4 on reel 3 takes the Bottom row, so cell 3*2+2+1 = 9.
int lineCell(int payline, int reel) {
    return cellNumber(reel, lineRow(payline, reel));
}

// The lists are built on the first call and kept in a function-local static for every later one.
const std::vector<int>& rowLines(int reel, Row row) {
    static const RowLists lists = buildRowLists();
    return lists[reel - 1][row];
}

} // namespace zrn
