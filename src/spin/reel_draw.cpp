// The draw chain: drawreel1 resets the window from the last spin, then each routine draws its reel and calls
// the next; drawreel5 hands over to spinresult.
#include "shell/zarnel.h"
#include "spin/match_records.h"

#include <QLabel>

namespace zrn {

void Zarnel::drawreel1() {
    doublebutton->setEnabled(false);
    pannomoney->hide();
    for (QTimer* t : {&tmrlineflash, &Timerscatters, &tmrtick, &Timer4, &timerwild})
        t->stop();
    clearDrawRecords(*this);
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
    drawReel(*this, platform.random, 1);
    drawreel2();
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
    // A re-draw after a void returns to the settlement's loop instead of nesting a second spinresult.
    if (!redrawing) spinresult();
}

} // namespace zrn
