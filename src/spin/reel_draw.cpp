// The draw chain: drawreel1 resets the window from the last spin, then each routine draws its reel and calls
// the next; drawreel5 hands over to spinresult.
#include "shell/zarnel.h"
#include "spin/match_records.h"

#include <QLabel>

namespace zrn {

void Zarnel::drawreel1() {
    clearDrawRecords(*this);
    clearLastSpin();
    drawReel(*this, platform.random, 1);
    drawreel2();
}

// The window's part of the spin reset, before every draw and re-draw.
void Zarnel::clearLastSpin() {
    doublebutton->setEnabled(false);
    pannomoney->hide();
    for (QTimer* t : {&tmrlineflash, &Timerscatters, &tmrtick, &Timer4, &timerwild})
        t->stop();
    Timerrespin.stop();
    // The win-line display relies on the counters this reset leaves behind.
    for (curline = 1; curline <= 26; ++curline)
        lin[curline]->show();
    flash = 26;
    for (int i = 1; i <= 6; ++i)
        Lineflash[i].visible = false;
    centralWidget()->update();
    platform.pacer.yield();
    for (int cell = 1; cell <= kCells; ++cell) {
        flasher[cell]->hide();
        flasher[cell]->setPicture(ImageList1[21]);
    }
    platform.pacer.yield();
    platform.pacer.yield();
}

void Zarnel::drawreel2() {
    drawReel(*this, platform.random, 2);
    drawreel3();
}

void Zarnel::drawreel3() {
    drawReel(*this, platform.random, 3);
    drawreel4();
}

void Zarnel::drawreel4() {
    drawReel(*this, platform.random, 4);
    drawreel5();
}

void Zarnel::drawreel5() {
    drawReel(*this, platform.random, 5);
    spinresult();
}

} // namespace zrn
