#pragma once
// The drawn paths of the 25 paylines: a coloured line of one to six straight segments from the left column
// of line tags to the right one, over the cell each payline takes on each reel.
#include <QColor>
#include <QLine>
#include <array>
#include <cstdint>

namespace zrn {

// End points in twips of the window's client area.
struct PathSegment {
    int x1, y1, x2, y2;
};

struct PaylinePath {
    uint32_t colour; // &HBBGGRR: blue in the high byte, red in the low byte
    int count;       // segments in use, 1..6
    std::array<PathSegment, 6> segments;
};

constexpr int kPathSegments = 6;
// The tag that stands for payline 1 a second time, in the right column.
constexpr int kSecondTagOfLine1 = 26;

// The path of payline 1..25; 26 gives payline 1's. Any other number has no path (nullptr).
const PaylinePath* linepath(int number);
// The path colour as red, green and blue.
QColor pathColour(const PaylinePath& path);
// A segment in pixels of the window (15 twips to the pixel).
QLine segmentPixels(const PathSegment& segment);

} // namespace zrn
