// Autoplay presses the bet button again once the pause chosen by the last win has passed.
#include "shell/zarnel.h"
#include "spin/bet_tables.h"

#include <QAction>

namespace zrn {

namespace {

const QString kNotice = QStringList{" ..............PLEASE READ.................",
                                    " When you use this function all other Functions are",
                                    "   unavailable to you until you turn the Autoplay OFF ",
                                    " To turn Autoplay OFF Click on the Autoplayoff button.",
                                    "  ",
                                    "  This message will not appear again"}
                            .join(QChar('\r'));

} // namespace

void Zarnel::autoplayon_MouseDown() {
    autoplayon->hidePicture();
    // Autoplay would play paid spins behind the payline viewer, with the reels hidden and AUTO OFF out of
    // reach; and once shutdown has begun its notice would hold the end of the program until answered. Inside
    // a handler that runs alone (AUTO OFF among them) it would be undone or pressed into the wrong moment.
    if (inViewer() || shuttingDown || busy()) return;
    keyPreview = false;
    convertStored(platform.store.get("notice", "autoplay"), noticeshown);
    if (noticeshown == 0) informPlayer("Quandor_Zarnel", kNotice);
    noticeshown = -1;
    platform.store.save("notice", "autoplay", "-1");
    switchOn(tmrautospin);
    setMenusEnabled(false);
    if (betButton(betperline) == 0) return;
    autoplaymode = 10;
    autoplayoff->setEnabled(true);
    pressplay();
}

void Zarnel::autoplayon_MouseUp() {
    autoplayon->showPicture();
}

// Runs alone: a spin started at its yield (by AUTO ON, the autoplay tick or a bet) could award free spins,
// and what follows would switch back on what the award switched off.
void Zarnel::autoplayoff_MouseDown() {
    Busy switching(*this);
    autoplayoff->hidePicture();
    platform.pacer.yield();
    autoplaymode = 0;
    tmrautospin.stop();
    // The free-spin feature keeps the menus and the space bar off; its take-win gives them back.
    if (freespinslimit > 0) return;
    setMenusEnabled(true);
    keyPreview = true;
    // During a spin the panel stays locked; the spin's own end unlocks it. An open gamble keeps what it
    // locked.
    if (!spinRunning() && !pandouble->isVisible()) {
        btnoptions->setEnabled(true);
        setPanelLocked(false);
    }
}

void Zarnel::autoplayoff_MouseUp() {
    autoplayoff->showPicture();
}

void Zarnel::tmrautospin_Timer() {
    if (autoplaymode <= 0 || ticks < autopause || busy()) return;
    ticks = 0;
    if (betperline == 1) {
        // No other press runs at this yield: its spin could award free spins, and this press would then
        // start a free spin without its pause.
        Busy pausing(*this);
        platform.pacer.yield();
    }
    // Autoplay may have been switched off during that yield.
    if (autoplaymode > 0) pressplay();
}

} // namespace zrn
