#pragma once
// The reels' tables: strips, reel pictures, weights, paylines and cell numbers.
#include <cstdint>
#include <vector>

namespace zrn {

enum Symbol : int16_t { J = 1, K, Zebra, Panda, Rhino, Q, Parrot, Panther, Giraffe, Tiger, Lion, Elephant };

constexpr int kPayingSymbols = 10; // J to tiger; the lion is wild, the elephant the scatter
constexpr int kStripPositions = 24, kStops = 22, kReelRows = 29, kRowTwips = 1875;

// Row 0..28 of a reel picture: rows 1..24 show the strip positions, rows 0 and 25..28 are fillers.
Symbol reelRowSymbol(int reel, int row);
// Position 1..24 of a reel's strip.
Symbol stripSymbol(int reel, int position);
int reelWeight(int reel);

enum Row { Top = 0, Middle = 1, Bottom = 2 };
constexpr int kWindowRows = 3;

// The row payline 1..25 takes on a reel.
Row lineRow(int payline, int reel);
// Cells 1..15, numbered reel by reel in a serpentine.
int cellNumber(int reel, Row row);
int lineCell(int payline, int reel);
// The paylines through one row of a reel, ascending.
const std::vector<int>& rowLines(int reel, Row row);

} // namespace zrn
