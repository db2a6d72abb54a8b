/*
 * Maps a spin's win to its autoplay pause and win sound by the first inclusive range that holds
 * it. Wins of 0 or less get the no-win row: pause 5 and no sound.
 */
#include "result/win_bands.h"

#include <limits>

namespace zrn {

namespace {

constexpr WinBand kBands[] = {
    {1, 5, 20, 101},     {6, 10, 20, 102},    {11, 21, 20, 103},
    {22, 30, 25, 104},   {31, 40, 25, 103},   {41, 50, 30, 106},
    {51, 100, 35, 106},  {101, 120, 35, 107}, {121, 150, 40, 108},
    {151, 200, 45, 109}, {201, 300, 45, 111}, {301, 450, 50, 112},
    {451, 600, 50, 113}, {601, 750, 50, 114}, {751, std::numeric_limits<int32_t>::max(), 90, 115},
};

constexpr WinBand kNoWin = {0, 0, 5, 0};

} // namespace

const WinBand& winBandFor(int32_t spinwin) {
    for (const WinBand& band : kBands)
        if (spinwin >= band.low && spinwin <= band.high) return band;
    return kNoWin;
}

} // namespace zrn
