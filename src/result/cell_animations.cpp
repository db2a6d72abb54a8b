// The cell animations over the reel windows: the elephant on the scatters, the roaring lion on the wilds
// in normal play, and in free spins the lion under its multiplier badge.
#include "result/cell_animation.h"
#include "shell/zarnel.h"

namespace zrn {

void Zarnel::Timerscatters_Timer() {
    scatterTick(scattertick, scatterframe);
    const QPixmap& frame = ImageList1[scatterframe];
    for (int reel = 1; reel <= kReels; ++reel) {
        const int cell = scattercell[reel];
        if (!cellOnReel(reel, cell)) continue;
        if (!frame.isNull()) flasher[cell]->setPicture(frame);
        flasher[cell]->show();
    }
}

// Changes pictures only: the win-line display shows a wild cell's frame when it shows a line through it.
void Zarnel::Timer4_Timer() {
    wildTick(wildtick, wildframe2);
    const QPixmap& frame = ImageList2[wildframe2];
    if (frame.isNull()) return;
    for (int reel = 2; reel <= 4; ++reel) {
        const int cell = wildcell[reel];
        if (cellOnReel(reel, cell)) flasher[cell]->setPicture(frame);
    }
}

void Zarnel::timerwild_Timer() {
    if (!freeSpinWildTick(*this)) return;
    // The badge's white is the list's mask colour: only its letters cover the lion.
    const QPixmap frame = ImageList2.overlay(wildframe, badgeframe);
    if (frame.isNull()) return;
    for (int reel = 2; reel <= 4; ++reel) {
        const int cell = wildcell[reel];
        if (cellOnReel(reel, cell)) flasher[cell]->setPicture(frame);
    }
}

} // namespace zrn
