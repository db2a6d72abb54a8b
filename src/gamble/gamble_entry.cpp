// Entering the gamble on the last win and collecting the amount at risk.
#include "gamble/card_bets.h"
#include "gamble/command_button.h"
#include "shell/checked.h"
#include "shell/zarnel.h"

#include <QFontDatabase>
#include <QLabel>

namespace zrn {

namespace {

// The pay captions use a font the rest of the window does not need.
void registerPanelFont() {
    static const bool done = QFontDatabase::addApplicationFont(":/fonts/LiberationSerif-Bold.ttf") >= 0;
    (void)done;
}

} // namespace

int32_t Zarnel::gambleStakeOwed() const {
    return cardpays.value_or(risk);
}

// An open gamble ends as it would: collected (the stake, or what a drawn winning card pays), or lost to a
// drawn losing card, which returns nothing and leaves total won as it is.
void Zarnel::bookOpenGamble() {
    if (cardpays == 0) return;
    bookCollect(record.bank, record.total, gambleStakeOwed(), gamblestake);
}

// The stake and what a colour and a suit bet would pay; a pay that would not fit keeps its old caption.
void Zarnel::showStake() {
    // The stake caption keeps its place and centres its text.
    risklab->setText("At Risk  " + QString::number(risk));
    if (const auto colour = stakeTimes(risk, 2))
        setCaption(lblblackred, "Black/Red Win = " + QString::number(*colour));
    if (const auto suit = stakeTimes(risk, 4)) setCaption(lblsuit, "Suit Win = " + QString::number(*suit));
}

void Zarnel::doublebutton_MouseDown() {
    // The entry runs once: the re-show timer shows this button's picture again at the yield below, and a
    // press then finds the entry running. No gamble starts inside a spin either, nor once shutdown has begun.
    if (busy() || shuttingDown) return;
    Busy entering(*this);
    doublebutton->hidePicture();
    platform.pacer.yield();
    registerPanelFont();
    playsound(124);
    piccardholder->setPicture(imagelistcards[kPeelFirst]);
    for (int k = 1; k <= 4; ++k)
        suitbet[k]->setPicture(imagelistcards[suitPicture(k)]);
    for (int cell = 1; cell <= kCells; ++cell)
        flasher[cell]->hide();
    for (QTimer* t : {&tmrlineflash, &Timerscatters, &Timer4, &Timerwincounter})
        t->stop();
    doublebutton->setEnabled(false);
    coinsin->setEnabled(false);
    for (CommandButton* b : {betred, betblack, cancelbet})
        b->setEnabled(true);
    cardpays.reset();
    pandouble->show();
    gamblewin->hide();
    gamblelose->hide();
    for (int k = 1; k <= 5; ++k)
        payline[k]->setEnabled(false);
    for (int k = 1; k <= 6; ++k)
        pplay[k]->setEnabled(true);

    risk = freewin > 0 ? freewin : spinwin;
    freewin = 0;
    gamblestake = risk;
    setCaption(LABWIN, QString::number(risk));
    setCaption(lblwin, dollars(risk));
    lblblackred->show();
    lblsuit->show();
    showStake();
    sub(record.bank, risk);
    showcredit();
    keyPreview = false;
    platform.pacer.yield();
}

// Collecting while a card is in play would let the player keep a stake the card has lost; the bet runs to
// its end first.
void Zarnel::cancelbet_Click() {
    if (cardInPlay || !pandouble->isVisible() || shuttingDown) return;
    pandouble->hide();
    doublebutton->setEnabled(false);
    bookCollect(record.bank, record.total, risk, gamblestake);
    playsound(107);
    showcredit();
    setCaption(LABWIN, QString::number(risk));
    setCaption(lblwin, dollars(risk));
    unlockAfterGamble();
}

void Zarnel::unlockAfterGamble() {
    for (int k = 1; k <= 5; ++k)
        payline[k]->setEnabled(true);
    for (int k = 1; k <= 6; ++k)
        pplay[k]->setEnabled(true);
    coinsin->setEnabled(true);
    update();
    keyPreview = true;
}

} // namespace zrn
