// The win-line display: after a winning spin the winning lines take turns, their paths and cells blinking
// against their tags.
#include "paylines/payline_paths.h"
#include "paylines/win_line_step.h"
#include "shell/zarnel.h"
#include "spin/reel_strips.h"

namespace zrn {

namespace {

// The pause is taken inside each tick, after the yield, so each lit or dark phase stays on screen
// at least this long.
constexpr int kPauseMs = 150;

} // namespace

// Fills Lineflash slots 1..count from the path and repaints. With hideRest the unused slots go
// dark; a 3-segment path, for example, hides slots 4..6. Without it those slots keep their state.
// A number with no path changes nothing.
void Zarnel::showline(int number, bool visible, bool hideRest) {
    const PaylinePath* path = linepath(number);
    if (!path) return;
    const QColor colour = pathColour(*path);
    for (int i = 1; i <= kPathSegments; ++i) {
        LineSegment& segment = Lineflash[i];
        if (i <= path->count) {
            segment.line = segmentPixels(path->segments[i - 1]);
            segment.colour = colour;
            segment.visible = visible;
        } else if (hideRest) {
            segment.visible = false;
        }
    }
    centralWidget()->update();
}

void Zarnel::tmrlineflash_Timer() {
    const WinLineTick tick = nextWinLineTick(*this);
    if (tick.line == 0) {
        tmrlineflash.stop();
        return;
    }
    showline(tick.line, tick.lit, false);
    // A tag hides while its line is lit, so the path and the tag alternate; payline 1's second
    // tag, number 26, follows the first.
    lin[tick.line]->setVisible(!tick.lit);
    if (tick.line == 1) lin[kSecondTagOfLine1]->setVisible(!tick.lit);
    // Only the first wincount reels of the line are its winning run, and no more than kReels.
    for (int reel = 1; reel <= wincount[tick.line] && reel <= kReels; ++reel)
        flasher[lineCell(tick.line, reel)]->setVisible(runFrameShown(*this, tick.line, reel, tick.lit));
    platform.pacer.yield();
    platform.pacer.sleep(kPauseMs);
}

} // namespace zrn
