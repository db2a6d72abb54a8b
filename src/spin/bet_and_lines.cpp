// The line buttons choose how many paylines play and relight the tags beside the reels.
#include "shell/zarnel.h"
#include "spin/bet_tables.h"

namespace zrn {

void Zarnel::payline_MouseDown(int index) {
    if (index >= 1 && index <= 5) payline[index]->hidePicture();
    // While a handler runs alone the lines stay: a spin plays the lines it tested the credit with.
    if (busy()) return;
    if (index >= 1 && index <= 5) lines = linechoices[index].lines;
    lightTags();
    flash = 16;
    for (int cell = 1; cell <= kCells; ++cell)
        flasher[cell]->hide();
}

void Zarnel::payline_MouseUp(int index) {
    if (index >= 1 && index <= 5) payline[index]->showPicture();
}

} // namespace zrn
