#include "paylines/win_line_step.h"

#include "shell/checked.h"
#include "spin/reel_strips.h"

namespace zrn {

namespace {

constexpr int16_t kTicksPerLine = 5;

bool anyPlayedLineWon(const MachineState& s) {
    for (int n = 1; n <= s.lines && n <= kPaylines; ++n)
        if (s.winline[n] > 0) return true;
    return false;
}

// Moves curline on to the line due this tick, wrapping from the last played line to line 1.
void findLineOnShow(MachineState& s) {
    for (;;) {
        if (s.curline > s.lines || s.curline < 0) {
            s.curline = 1;
            s.flashtick = 1;
        }
        if (s.winline[s.curline] == 0 || s.flashtick > kTicksPerLine) {
            add(s.curline, 1);
            s.flashtick = 1;
            continue;
        }
        return;
    }
}

} // namespace

WinLineTick nextWinLineTick(MachineState& s) {
    if (!anyPlayedLineWon(s)) return {};
    add(s.flashtick, 1);
    add(s.flash, 1);
    findLineOnShow(s);
    // Loops elsewhere leave their counts in flash; any such count starts a dark tick.
    if (s.flash > 1) s.flash = 0;
    if (s.flashtick == kTicksPerLine) s.flash = 0;
    return {s.curline, s.flash != 0};
}

bool runFrameShown(const MachineState& s, int line, int reel, bool lit) {
    const bool wildInRun = reel >= 2 && reel <= 4 && lineCell(line, reel) == s.wildcell[reel];
    return wildInRun || lit;
}

} // namespace zrn
