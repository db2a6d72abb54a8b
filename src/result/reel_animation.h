#pragma once
// The visible stop of the reels as a plan of frames handed to a sink: the window paints and sleeps,
// tests record.
#include "spin/machine_state.h"

#include <cstdint>
#include <vector>

namespace zrn {

struct ReelSpeed {
    int16_t reelspeed;
    int step;   // twips per frame
    int pause;  // ms per frame on top of the reel speed
    int passes; // passes over each of reels 2..5
};

// reelspeeds; a value with no row animates as speed 1.
const ReelSpeed& reelSpeedFor(int16_t reelspeed);

class ReelAnimationSink {
public:
    virtual ~ReelAnimationSink() = default;
    // Shows the reel's picture at this Top (twips) at once.
    virtual void moveReel(int reel, int32_t top) = 0;
    // A reel lands: its sounds are landingSounds().
    virtual void landReel(int reel) = 0;
    // The frame's sleep.
    virtual void endFrame(int sleepMs) = 0;
};

// Runs the reels to the rest Tops of the draw, landing them from left to right, and ends every hold. The
// frame's sleep is the row's pause plus the row's own reel speed, so a value with no row sleeps as speed 1.
void animateReels(MachineState& state, int16_t reelspeed, ReelAnimationSink& sink);

// The sounds played, in order, when the reel lands.
std::vector<int> landingSounds(const MachineState& state, int reel);

} // namespace zrn
