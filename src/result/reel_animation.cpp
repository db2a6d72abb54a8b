/*
 * Plans the visible reel stop as frames handed to a ReelAnimationSink. Reel 1 gets six passes and
 * then lands. Each later reel gets the speed row's passes, during which it and every reel to its
 * right run toward its rest Top, and then it lands. A landed reel overshoots and creeps back
 * during the next reel's frames. Reel 5 settles in frames of its own. Held reels 2 to 4 never
 * move. landingSounds picks each landing's sounds from free-spin mode, holds and scatters.
 */
#include "result/reel_animation.h"

#include "spin/match_records.h"

namespace zrn {

namespace {

// Columns are reelspeed, step, pause and passes. Each frame sleeps pause plus reelspeed, so speed
// 2 sleeps 4 ms and moves 1000 per frame.
constexpr ReelSpeed kReelSpeeds[] = {
    {1, 1875, 1, 10}, {2, 1000, 2, 6}, {4, 800, 3, 6}, {8, 600, 4, 7}, {10, 400, 5, 3},
};

constexpr int32_t kRunStretch = 4050; // each pass starts this far above the target
constexpr int kCommonPasses = 6;
constexpr int32_t kOvershoot = 600;
constexpr int32_t kSettleStep = 20;

constexpr int kStopSound = 116;
constexpr int kScatterSoundBase = 118; // reel n sounds 118 + n

int16_t heldFlag(const MachineState& state, int reel) {
    switch (reel) {
    case 2:
        return state.held2;
    case 3:
        return state.held3;
    case 4:
        return state.held4;
    default:
        return 0;
    }
}

class Animation {
public:
    Animation(MachineState& state, const ReelSpeed& speed, ReelAnimationSink& sink)
        : state_(state), speed_(speed), sink_(sink), sleep_(speed.pause + speed.reelspeed) {}

    void run() {
        passesOver(1, kCommonPasses);
        land(1);
        for (int reel = 2; reel <= kReels; ++reel) {
            passesOver(reel, speed_.passes);
            land(reel);
        }
        settleLastReel();
    }

private:
    // Every reel from target to 5 runs at the target's y; a held reel stands.
    void passesOver(int target, int passes) {
        // With step 1000 a pass draws y at rest-4050, -3050, -2050, -1050 and -50: five frames,
        // none exactly at rest.
        const int32_t rest = state_.reelTopOf(target);
        for (int pass = 0; pass < passes; ++pass)
            for (int32_t y = rest - kRunStretch; y <= rest; y += speed_.step)
                frame(target, y);
    }

    void frame(int firstRunning, int32_t y) {
        // The previous landed reel takes one settle step every frame, so it settles while later
        // reels still run.
        settle();
        for (int reel = firstRunning; reel <= kReels; ++reel)
            if (heldFlag(state_, reel) <= 0) sink_.moveReel(reel, y);
        sink_.endFrame(sleep_);
    }

    void land(int reel) {
        settlingReel_ = reel;
        settleOrigin_ = state_.reelTopOf(reel) + kOvershoot;
        settleOffset_ = 0;
        sink_.landReel(reel);
    }

    // The landed reel creeps back from its overshoot, one increment per frame.
    void settle() {
        // After 30 steps of 20 the offset reaches 600 and the reel stays at its rest Top.
        if (settlingReel_ == 0 || settleOffset_ >= kOvershoot) return;
        settleOffset_ += kSettleStep;
        if (heldFlag(state_, settlingReel_) <= 0)
            sink_.moveReel(settlingReel_, settleOrigin_ - settleOffset_);
    }

    void settleLastReel() {
        // Reel 5 has no later passes to settle during, so this loop moves it from its overshoot to
        // rest. It takes 31 frames (offsets 0 to 600).
        for (int32_t offset = 0; offset <= kOvershoot; offset += kSettleStep) {
            sink_.moveReel(kReels, settleOrigin_ - offset);
            sink_.endFrame(sleep_);
        }
    }

    MachineState& state_;
    const ReelSpeed& speed_;
    ReelAnimationSink& sink_;
    const int sleep_;
    int settlingReel_ = 0;
    int32_t settleOrigin_ = 0;
    int32_t settleOffset_ = 0;
};

} // namespace

const ReelSpeed& reelSpeedFor(int16_t reelspeed) {
    for (const ReelSpeed& row : kReelSpeeds)
        if (row.reelspeed == reelspeed) return row;
    // An unknown speed falls back to the first row, speed 1.
    return kReelSpeeds[0];
}

void animateReels(MachineState& state, int16_t reelspeed, ReelAnimationSink& sink) {
    Animation(state, reelSpeedFor(reelspeed), sink).run();
    endHolds(state);
}

std::vector<int> landingSounds(const MachineState& state, int reel) {
    std::vector<int> sounds;
    // A free spin's reels land with no sound.
    if (state.freespinmode != 0) return sounds;
    // A held reel lands without the stop sound.
    if (heldFlag(state, reel) < 1) sounds.push_back(kStopSound);
    const bool needsCompany = reel >= 4; // a lone scatter on reel 4 or 5 is silent
    if (state.scattercell[reel] > 0 && (!needsCompany || state.scatters >= 2))
        sounds.push_back(kScatterSoundBase + reel);
    return sounds;
}

} // namespace zrn
