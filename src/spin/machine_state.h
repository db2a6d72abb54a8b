#pragma once
// The machine window's variables, shared by its handlers and by the rules. Every value is 0 when the
// window is created; start-up then sets lines to 25 and betperline to 1.
#include <array>
#include <cstdint>

namespace zrn {

constexpr int kReels = 5;
constexpr int kPaylines = 25;
constexpr int kCells = 15;

using LineArray = std::array<int16_t, kPaylines + 1>; // indexed by payline 1..25; 0 unused
using ReelArray = std::array<int16_t, kReels + 1>;    // indexed by reel 1..5; 0 unused

struct MachineState {
    // Bet and lines.
    int16_t betperline = 0;
    int16_t lines = 0;

    // Spin result.
    int32_t spinwin = 0;
    int16_t scatters = 0;
    int16_t wildmultiplier = 0;

    // Money beside the spin result.
    int32_t risk = 0;
    int32_t freewin = 0;
    int32_t counted = 0;
    int16_t countstep = 0;

    // Free spins.
    int16_t freespinmode = 0; // -1 true, 0 false
    int16_t freespinslimit = 0;
    int16_t freespinsdone = 0;
    int32_t freetotal = 0;

    // Autoplay, pacing and keyboard.
    int16_t autoplaymode = 0; // 10 on, 0 off
    int16_t autopause = 0;
    int16_t ticks = 0;
    int16_t keycount = 0;

    // Per-line match records, one per paying symbol, and the per-line results.
    LineArray jline{}, kline{}, zebraline{}, pandaline{}, rhinoline{}, qline{}, parrotline{}, pantherline{},
        giraffeline{}, tigerline{};
    LineArray wildline{};
    LineArray wincount{};
    LineArray winline{};

    // Per-reel records.
    ReelArray scattercell{};
    ReelArray wildcell{};

    // Reel stops and resting positions (twips, -1875 x stop).
    int16_t stop1 = 0, stop2 = 0, stop3 = 0, stop4 = 0, stop5 = 0;
    int32_t reel1top = 0, reel2top = 0, reel3top = 0, reel4top = 0, reel5top = 0;

    // Wild hold of reels 2 to 4: wildN says the reel showed the lion, heldN that it is held this spin.
    int16_t wild2 = 0, wild3 = 0, wild4 = 0;
    int16_t held2 = 0, held3 = 0, held4 = 0;

    // Animation counters.
    int16_t scatterframe = 0, scattertick = 0, wildframe2 = 0, wildtick = 0, wildframe = 0, badgeframe = 0,
            badgetop = 0;
    int16_t curline = 0;
    int16_t flash = 0;     // the win-line display's blink phase; other loops leave their last count in it
    int16_t flashtick = 0; // ticks the current line has been shown
    int16_t histcount = 0; // the gamble's history strip
    int16_t spinsawarded = 0;

    // Per-reel access to the named variables above; nullptr where a reel has no such variable.
    int16_t& stopOf(int reel);
    int32_t& reelTopOf(int reel);
    int16_t* wildFlagOf(int reel);
    int16_t* heldFlagOf(int reel);
    // The match array of paying symbol 1..10 (J, K, zebra, panda, rhino, Q, parrot, panther, giraffe, tiger).
    LineArray& matchArray(int symbol);
    const LineArray& matchArray(int symbol) const;
};

} // namespace zrn
