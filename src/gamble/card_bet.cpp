// The six card bets: each draws a card, puts its suit on the history strip, peels the card open and then
// multiplies the stake or forfeits it.
#include "gamble/card_bets.h"
#include "gamble/command_button.h"
#include "gamble/gamble_layout.h"
#include "shell/zarnel.h"

#include <QLabel>

namespace zrn {

void Zarnel::betblack_Click() {
    cardbet(Bet::Black);
}

void Zarnel::betred_Click() {
    cardbet(Bet::Red);
}

void Zarnel::suitbet_Click(int index) {
    if (index >= 1 && index <= 4) cardbet(suitBet(index));
}

// From its first step until its win or loss path ends a bet runs alone: the bets and the collect do nothing
// meanwhile, so no one collects after seeing a losing card. What the drawn card pays is known from the draw
// on, so a shutdown during the reveal books that and not the stake.
void Zarnel::cardbet(Bet bet) {
    if (cardInPlay || shuttingDown) return;
    Busy betting(*this);
    cardInPlay = true;
    playsound(124);
    gamblewin->hide();
    histcount = nextHistCount(histcount);
    risklab->setText("At Risk  " + QString::number(risk));
    card = drawCard(platform.random);
    suitpic = static_cast<int16_t>(suitPicture(card));
    const bool won = betWins(bet, card);
    cardpays = won ? stakeTimes(risk, betRule(bet).multiple).value_or(risk) : 0;
    putOnHistory();
    revealCard();
    if (won)
        cardWon(bet);
    else
        cardLost();
    cardInPlay = false;
}

void Zarnel::putOnHistory() {
    const HistoryStep step = historyStep(histcount);
    CommandButton* holder = historypic[static_cast<size_t>(step.holder)];
    if (step.firstUse) {
        holder->show();
    } else {
        for (int place = 1; place <= 5; ++place)
            historypic[static_cast<size_t>(step.atPlace[static_cast<size_t>(place)])]->move(
                px(historyLeft(place)), px(kHistoryTop));
    }
    holder->setPicture(imagelistcards[suitpic]);
}

// The back peels off the face frame by frame; the white of a frame lets the face show through.
void Zarnel::revealCard() {
    platform.pacer.beginFrames();
    for (int frame = kPeelFirst; frame <= kPeelLast; ++frame) {
        piccardholder->setPicture(imagelistcards.overlay(card, frame));
        platform.pacer.yield();
        platform.pacer.frameSleep(kPeelSleepMs);
    }
    piccardholder->setPicture(imagelistcards[card]);
    platform.pacer.yield();
}

// The banner slides down the panel with no pause; each step that moves it a pixel is drawn at once.
void Zarnel::slideBanner(QWidget* banner) {
    banner->show();
    for (int top = layout::kBannerFirstTop; top <= layout::kBannerLastTop; ++top) {
        const QPoint at(px(layout::kBannerLeft), px(top));
        if (banner->pos() == at) continue;
        const QRect before = banner->geometry();
        banner->move(at);
        pandouble->repaint(before.united(banner->geometry()));
    }
}

void Zarnel::cardWon(Bet bet) {
    const BetRule& rule = betRule(bet);
    playsound(rule.sound);
    if (const auto stake = stakeTimes(risk, rule.multiple)) risk = *stake;
    cardpays.reset();
    for (CommandButton* b : {betred, betblack, cancelbet})
        b->setEnabled(true);
    showStake();
    slideBanner(gamblewin);
}

void Zarnel::cardLost() {
    doublebutton->setEnabled(false);
    playsound(125);
    slideBanner(gamblelose);
    lblblackred->hide();
    lblsuit->hide();
    risklab->setText("No Win  ");
    for (CommandButton* b : {betred, betblack, cancelbet})
        b->setEnabled(false);
    platform.pacer.yield();
    platform.pacer.sleep(kLossHoldMs);
    pandouble->hide();
    showcredit();
    setCaption(LABWIN, "No Win");
    setCaption(lblwin, " ");
    unlockAfterGamble();
}

} // namespace zrn
