#pragma once
// winbands: the spin's win chooses the autoplay pause and the win sound.
#include <cstdint>

namespace zrn {

struct WinBand {
    int32_t low;
    int32_t high;
    int16_t autopause; // pacing ticks
    int sound;         // sound resource; 0 = none (the no-win row)
};

// The band holding spinwin; any value outside the listed bands gives the no-win row.
const WinBand& winBandFor(int32_t spinwin);

} // namespace zrn
