// spinresult ends every spin: valuation, settlement under the payout level (with its re-draws), the visible
// reel stop, the win bands, the display timers and the credit.
#include "result/evaluation.h"
#include "result/multiplier.h"
#include "result/reel_animation.h"
#include "result/settlement.h"
#include "result/win_bands.h"
#include "shell/checked.h"
#include "shell/zarnel.h"

#include <QLabel>

namespace zrn {

namespace {

// Paints the frame plan of the reel stop on the reel windows.
class ReelPainter : public ReelAnimationSink {
public:
    ReelPainter(Zarnel& z, Pacer& p) : zarnel(z), pacer(p) {}
    void moveReel(int reel, int32_t top) override { zarnel.Picture[reel]->setReelTop(top); }
    void landReel(int reel) override {
        for (int sound : landingSounds(zarnel, reel))
            zarnel.playsound(sound);
    }
    // The frame's moves reach the screen together, before its sleep.
    void endFrame(int sleepMs) override {
        zarnel.repaintReels();
        pacer.frameSleep(sleepMs);
    }

private:
    Zarnel& zarnel;
    Pacer& pacer;
};

} // namespace

void Zarnel::repaintReels() {
    // One region of the opaque reel windows: one paint and one flush per frame, nothing drawn beneath.
    QRegion reels;
    for (int r = 1; r <= kReels; ++r)
        reels += Picture[r]->geometry();
    centralWidget()->repaint(reels);
}

void Zarnel::freespinbusiness() {
    applyMultiplier(*this, drawNumber(platform.random, 25));
}

// Values and books the draw; a win that the payout level voids is taken back and the reels are drawn again,
// until a draw stands. The re-draw is a loop, so voids never deepen the stack.
bool Zarnel::settleDraw() {
    for (;;) {
        platform.pacer.yield();
        if (record.reelspeed == 0) record.reelspeed = 1;
        resetForValuation(*this);
        valueDraw(*this);
        if (freespinmode) freespinbusiness();
        const Booking booking = bookSpin(*this, record);
        if (drawStands(*this, drawNumber(platform.random, record.machinepay))) return true;
        voidSpin(*this, record, booking);
        redrawing = true;
        drawreel1();
        redrawing = false;
    }
}

void Zarnel::spinresult() {
    settleDraw();
    // A paid win, or a free spin's win that its award will add to the feature total, is until then in
    // neither the bank nor the total.
    winAwaitingCredit = !freespinmode || scatters >= 3;
    if (!freespinmode) showcredit();
    platform.pacer.yield();
    animateReels();
    if (!freespinmode) winBandsAndYield();
    if (scatters > 1) switchOn(Timerscatters);
    freeSpinAward();
    startDisplays();
    if (freespinmode)
        freeSpinCount();
    else
        normalEnd();
}

void Zarnel::animateReels() {
    ReelPainter painter(*this, platform.pacer);
    platform.pacer.beginFrames();
    zrn::animateReels(*this, record.reelspeed, painter);
    switchOn(tmrtick);
}

void Zarnel::winBandsAndYield() {
    const WinBand& band = winBandFor(spinwin);
    autopause = band.autopause;
    if (band.sound != 0)
        playsound(band.sound);
    else
        countstep = 0;
    platform.pacer.yield();
}

void Zarnel::startDisplays() {
    for (curline = 1; curline <= lines; ++curline) {
        if (wildline[curline] > 0 && freespinsdone == 0) switchOn(Timer4);
        if (wildline[curline] > 0 && freespinmode) switchOn(timerwild);
        if (wincount[curline] >= 2) switchOn(tmrlineflash);
    }
}

void Zarnel::normalEnd() {
    add(record.bank, spinwin);
    winAwaitingCredit = false;
    btnoptions->setEnabled(true);
    if (spinwin < 1) {
        setCaption(LABWIN, "No Win");
        setCaption(lblwin, "");
    } else {
        switchOn(Timerwincounter);
    }
    if (spinwin > 0 && freespinslimit < 1 && autoplaymode == 0) doublebutton->setEnabled(true);
}

} // namespace zrn
