// spinresult ends every spin: the round's rules (valuation, settlement with its re-draws, award, count and
// credit) shown by the window: the visible reel stop, the win bands, the display timers and the meters.
#include "result/reel_animation.h"
#include "result/round.h"
#include "result/win_bands.h"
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

// The window's part of the round: what it shows, sounds and yields between the round's steps.
class WindowRound : public RoundSink {
public:
    explicit WindowRound(Zarnel& z) : zarnel(z) {}
    void valuing() override { zarnel.platform.pacer.yield(); }
    void redrawing() override { zarnel.clearLastSpin(); }
    void stood() override { zarnel.showStandingDraw(); }
    void awarding(const AwardBooked& booked) override { zarnel.freeSpinAward(booked); }
    void awarded() override { zarnel.freeSpinsAwarded(); }
    void ending() override { zarnel.startDisplays(); }
    void counted(const FreeSpinCount& count) override { zarnel.freeSpinCount(count); }
    void credited() override { zarnel.normalEnd(); }

private:
    Zarnel& zarnel;
};

void Zarnel::spinresult() {
    WindowRound round(*this);
    endSpin(*this, record, platform.random, round);
}

// The credit after the bet, the reels' stop and the win's sound.
void Zarnel::showStandingDraw() {
    // A paid win, or a free spin's win that its award will add to the feature total, is until then in
    // neither the bank nor the total.
    winAwaitingCredit = !freespinmode || scatters >= 3;
    if (!freespinmode) showcredit();
    platform.pacer.yield();
    animateReels();
    if (!freespinmode) winBandsAndYield();
    if (scatters > 1) switchOn(Timerscatters);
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
