// The options button, the button re-show timer and the pacing tick.
#include "shell/checked.h"
#include "shell/zarnel.h"

namespace zrn {

void Zarnel::btnoptions_MouseDown() {
    btnoptions->hidePicture();
    if (freespinmode) return;
    if (pandouble->isVisible()) return;
    // A handler running or autoplay would book one player's money on another account; a shutdown opens
    // nothing.
    if (busy() || autoplaymode > 0 || shuttingDown) return;
    Busy opening(*this);
    playsound(124);
    doublebutton->setEnabled(false);
    setEnabled(false);
    openOptions();
}

void Zarnel::btnoptions_MouseUp() {
    btnoptions->showPicture();
}

void Zarnel::tmrshowbuttons_Timer() {
    for (int k = 1; k <= 6; ++k)
        pplay[k]->showPicture();
    btnoptions->showPicture();
    autoplayon->showPicture();
    doublebutton->showPicture();
    notes->showPicture();
    platform.pacer.yield();
}

// Stops at its limit: readers only compare it with small thresholds.
void Zarnel::tmrtick_Timer() {
    add(ticks, 1);
}

} // namespace zrn
