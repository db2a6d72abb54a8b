// Shutdown: from the close box, the Exit menu or a termination signal. The record saved is money-safe:
// money the player owns that is not yet in the bank is added first.
#include "shell/zarnel.h"

#include "shell/checked.h"

namespace zrn {

namespace {

void shutdownSteps(Zarnel& z, Platform& p) {
    z.playsound(124);
    saveplayer(p.store, z.currentslot, z.record);
    p.store.flush();
    z.restoreres();
    for (QTimer* t :
         {&z.tmrlineflash, &z.Timerscatters, &z.Timer4, &z.timerwild, &z.tmrautospin, &z.Timerwincounter})
        t->stop();
    p.pacer.yield();
}

} // namespace

// An open gamble, a paid win that stands but is not yet credited, and the total of an unfinished free-spin
// feature all belong to the player; they go into the bank once, before the first save.
void Zarnel::bankPendingMoney() {
    if (shuttingDown) return;
    shuttingDown = true;
    if (pandouble->isVisible()) bookOpenGamble();
    if (winAwaitingCredit) add(record.bank, spinwin);
    if (freespinslimit > 0) add(record.bank, freetotal);
}

void Zarnel::shutdown() {
    bankPendingMoney();
    shutdownSteps(*this, platform);
    // A coin dropped during the yield is kept.
    saveplayer(platform.store, currentslot, record);
    platform.store.flush();
    endProgram();
}

// The display is gone and the process ends right after: nothing is drawn, played or yielded to (the windowing
// system ends the process at its next event), so the money-safe record is saved once.
void Zarnel::saveWithoutDisplay() {
    bankPendingMoney();
    saveplayer(platform.store, currentslot, record);
    platform.store.flush();
    restoreres();
}

void Zarnel::mnuexit_Click() {
    bankPendingMoney();
    shutdownSteps(*this, platform);
    // Unloading the window raises the close request, which runs the steps once more and ends the program.
    shutdown();
}

} // namespace zrn
