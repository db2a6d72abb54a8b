// Every spin, paid or free, starts with a press of a bet button and runs to its end inside play_Click.
#include "result/round.h"
#include "shell/checked.h"
#include "shell/zarnel.h"
#include "spin/bet_tables.h"

#include <QAction>
#include <QLabel>

namespace zrn {

namespace {

// Tells the watcher that a press entered play_Click and, whichever way it returns, that it left.
class PressWatched {
public:
    explicit PressWatched(const std::function<void(bool)>& w) : watch(w) {
        if (watch) watch(true);
    }
    ~PressWatched() {
        if (watch) watch(false);
    }
    PressWatched(const PressWatched&) = delete;
    PressWatched& operator=(const PressWatched&) = delete;

private:
    const std::function<void(bool)>& watch;
};

} // namespace

void Zarnel::pplay_MouseDown(int index) {
    pplay[index]->hidePicture();
    play_Click(index);
}

void Zarnel::pplay_MouseUp(int index) {
    pplay[index]->showPicture();
}

void Zarnel::pressplay() {
    const int button = betButton(betperline);
    if (button != 0) play_Click(button);
}

void Zarnel::setPanelLocked(bool locked) {
    coinsin->setEnabled(!locked);
    for (int k = 1; k <= 6; ++k)
        pplay[k]->setEnabled(!locked);
    for (int k = 1; k <= 5; ++k)
        payline[k]->setEnabled(!locked);
    if (locked) btnoptions->setEnabled(false);
    notes->setEnabled(!locked);
}

void Zarnel::setMenusEnabled(bool enabled) {
    Mnupaylines->setEnabled(enabled);
    mnuabout->setEnabled(enabled);
    mnuptble->setEnabled(enabled);
}

void Zarnel::play_Click(int index) {
    const PressWatched watched(pressWatch);
    // No spin starts inside another or inside any other handler that runs alone, nor while the gamble panel
    // is open, nor once shutdown has begun. No paid spin starts behind the payline viewer, whatever switched
    // the space bar or a bet back on there: the player would pay for reels they cannot see.
    if (busy() || pandouble->isVisible() || shuttingDown || index < 1 || index > 6) return;
    if (!freespinmode && inViewer()) return;
    Busy running(*this);
    ScopedCount spinning(spinDepth); // a spin runs for the life of one play_Click
    pplay[index]->hidePicture();
    platform.pacer.yield();
    autoplayon->setEnabled(false);
    if (!freespinmode) {
        playsound(124);
        ticks = scatterframe = badgetop = wildframe = wildframe2 = badgeframe = wildtick = 0;
        freewin = risk = freetotal = counted = 0;
        curline = 0;
        if (freespinsdone >= freespinslimit) {
            betperline = bets[index].bet;
            if (betperline * lines > record.bank) {
                playsound(125);
                pannomoney->show();
                coinsin->setEnabled(true);
                notes->setEnabled(true);
                for (int k = 1; k <= 6; ++k)
                    pplay[k]->setEnabled(true);
                setMenusEnabled(true);
                for (int k = 1; k <= 5; ++k)
                    payline[k]->setEnabled(true);
                autoplaymode = 0;
                platform.pacer.yield();
                return;
            }
            pannomoney->hide();
        }
    }
    setPanelLocked(true);
    tmrlineflash.stop();
    Timerscatters.stop();
    Timer4.stop();
    doublebutton->setEnabled(false);
    if (!freespinmode) {
        setCaption(LABWIN, "Good Luck");
        setCaption(lblwin, " ");
        setCaption(lbllast, QString::number(product16(betperline, lines)));
        showcredit();
        Timerwincounter.stop();
    }
    clearSpinRecords(*this);
    drawreel1();
    keycount = 0;
    autoplayon->setEnabled(true);
    for (flash = 1; flash <= 26; ++flash)
        lin[flash]->setEnabled(false);
    if (autoplaymode == 0) {
        for (int k = 1; k <= 6; ++k)
            pplay[k]->setEnabled(true);
        for (int k = 1; k <= 5; ++k)
            payline[k]->setEnabled(true);
        coinsin->setEnabled(true);
        notes->setEnabled(true);
    }
}

} // namespace zrn
