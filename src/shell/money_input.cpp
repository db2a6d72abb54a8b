// COINS drops a coin of 25 credits over three ticks of its timer; NOTES adds 5000 credits at once.
#include "shell/checked.h"
#include "shell/zarnel.h"

#include <QLabel>

namespace zrn {

namespace {
constexpr int kCoinCredits = 25;
constexpr int kNoteCredits = 5000;
} // namespace

void Zarnel::coinsin_MouseDown() {
    coinsin->hidePicture();
    if (tmrcoins.isActive()) return; // a press during a running cycle adds no second coin
    coinslot = currentslot;
    tmrcoins.start();
}

void Zarnel::coinsin_MouseUp() {
    coinsin->showPicture();
}

void Zarnel::tmrcoins_Timer() {
    tmrlineflash.stop();
    add(cointicks, 1);
    if (cointicks >= 3) {
        tmrcoins.stop();
        cointicks = 0;
        coinframe = 0;
        dollar1->hide();
        halfcoin1->hide();
        return;
    }
    add(coinframe, 1);
    if (coinframe >= 3) coinframe = 1;
    if (coinframe == 1) {
        dollar1->show();
        halfcoin1->hide();
        return;
    }
    playsound(126);
    dollar1->hide();
    halfcoin1->show();
    pannomoney->hide();
    bookCoin();
    showcredit();
    repaint();
    // The free-spin feature keeps the space bar off until its take-win.
    if (freespinslimit == 0) keyPreview = true;
}

// The coin goes to the account it was inserted for. When the options window has switched accounts while it
// fell, that account's record, which the switch stored, takes it.
void Zarnel::bookCoin() {
    if (coinslot == currentslot) {
        add(record.bank, kCoinCredits);
        add(record.amountinvested, kCoinCredits);
        return;
    }
    PlayerRecord owner;
    loadplayer(platform.store, coinslot.toInt(), owner);
    add(owner.bank, kCoinCredits);
    add(owner.amountinvested, kCoinCredits);
    saveplayer(platform.store, coinslot, owner);
}

void Zarnel::notes_MouseDown() {
    notes->hidePicture();
    if (freespinmode) return;
    playsound(124);
    if (freespinslimit > 0) return;
    stopsound();
    add(record.bank, kNoteCredits);
    pannomoney->hide();
    add(record.amountinvested, kNoteCredits);
    showcredit();
    keyPreview = true;
}

void Zarnel::notes_MouseUp() {
    notes->showPicture();
}

} // namespace zrn
