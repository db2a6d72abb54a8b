// The free-spin feature: the award, the counting and completion of the feature's spins, the hold of the win
// meter and the pacing between free spins, and the take-win that collects the feature total.
#include "result/free_spin_rules.h"
#include "result/round.h"
#include "shell/assets.h"
#include "shell/zarnel.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>

namespace zrn {

namespace {

constexpr int kSpinsLeftLeft = 20, kSpinsLeftTop = 7200;
constexpr int kBannerWidth = 11175, kBannerHeight = 2800;
constexpr int kTakeWinLeft = 9000, kTakeWinTop = 7500, kTakeWinWidth = 1815, kTakeWinHeight = 855;
constexpr int kAwardSleepMs = 1200;

QLabel* messageLabel(QWidget* parent) {
    // Once: every registration keeps its own copy of the font for the life of the process.
    [[maybe_unused]] static const int registered =
        QFontDatabase::addApplicationFont(":/fonts/LiberationSerif-Bold.ttf");
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font("Liberation Serif");
    font.setPointSizeF(48);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->move(px(kSpinsLeftLeft), px(kSpinsLeftTop));
    return label;
}

} // namespace

void Zarnel::buildFreeSpinControls(QWidget* surface) {
    spinsleft = messageLabel(surface);
    setCaption(spinsleft, " ");
    spinsleft->hide();

    fishyspins1 = new PictureBox(surface, picture("banner_freespins"));
    fishyspins1->resize(px(kBannerWidth), px(kBannerHeight));
    fishyspins1->setAttribute(Qt::WA_TransparentForMouseEvents);
    fishyspins1->hide();

    takewin =
        new PictureButton(surface, picture("takewin"),
                          twipsRect(kTakeWinLeft, kTakeWinTop, kTakeWinWidth, kTakeWinHeight), "Take Win");
    connect(takewin, &PictureButton::clicked, this, &Zarnel::takewin_Click);
    takewin->hide();
}

// Three or more scatters award free spins, in a paid spin and in a free spin (a retrigger) alike; the feature
// runs from the end of this stretch.
void Zarnel::freeSpinAward(const AwardBooked& booked) {
    // Won in a paid spin played on behind the payline viewer: the player sees the feature in the game view.
    if (inViewer()) Btnreturn2game_Click();
    panfreespin->hide();
    if (booked.winInTotal) winAwaitingCredit = false;
    if (booked.first) playsound(105);
    platform.pacer.sleep(kAwardSleepMs);
    tmrautospin.stop();
    LABLASTBET->hide();
    lbllast->hide();
    LABTHISWIN->show();
    Lblcurrentwin->show();
    setCaption(LABWIN, QString::number(freetotal));
    setCaption(lblwin, dollars(spinwin));
    setCaption(Lblcurrentwin, QString::number(spinwin));
    setMenusEnabled(false);
    keyPreview = false;
    if (booked.first) playsound(117, true);
    platform.pacer.yield();
    platform.pacer.sleep(kAwardSleepMs);
}

void Zarnel::freeSpinsAwarded() {
    bannerSwim();
    setCaption(spinsleft, awardedCaption(spinsawarded));
    spinsleft->show();
}

// The banner swims across the window once, drawn at every frame (nothing yields meanwhile).
void Zarnel::bannerSwim() {
    fishyspins1->show();
    fishyspins1->raise();
    spinsleft->hide();
    platform.pacer.beginFrames();
    for (int frame = 0; frame < kSwimFrames; ++frame) {
        const QRect before = fishyspins1->geometry();
        fishyspins1->move(px(swimLeft(frame)), px(kSwimTop));
        centralWidget()->repaint(before.united(fishyspins1->geometry()));
        platform.pacer.frameSleep(kSwimFrameMs);
    }
    fishyspins1->hide();
}

// Shows the count of every spin of the feature; the last one completes it, any other arms the hold of the win
// meter.
void Zarnel::freeSpinCount(const FreeSpinCount& count) {
    spinsleft->show();
    if (count.remaining) setCaption(spinsleft, remainingCaption(*count.remaining));
    if (count.completed)
        completeFreeSpins();
    else
        switchOn(Timerwincounter);
}

void Zarnel::completeFreeSpins() {
    setCaption(spinsleft, completedCaption());
    if (autoplaymode == 10) {
        switchOn(tmrautospin);
        takewin_Click();
        switchOn(Timerwincounter);
        return;
    }
    setCaption(LABWIN, QString::number(freetotal));
    setCaption(lblwin, dollars(spinwin));
    setCaption(Lblcurrentwin, QString::number(spinwin));
    takewin->setEnabled(true);
    takewin->show();
}

// The win counter's tick during the feature: the meters hold the spin's result, then the pacing takes over.
void Zarnel::freeSpinHold() {
    counted = spinwin;
    if (!holdEnds(holdticks)) {
        setCaption(LABWIN, QString::number(freetotal));
        setCaption(lblwin, dollars(freetotal));
        setCaption(Lblcurrentwin, QString::number(spinwin));
        return;
    }
    setCaption(LABWIN, QString::number(freetotal));
    setCaption(lblwin, dollars(freetotal));
    Timerwincounter.stop();
    setCaption(Lblcurrentwin, QString::number(spinwin));
    counted = 0;
    countstep = 0;
    takewin->setEnabled(false);
    platform.pacer.yield();
    switchOn(Timerrespin);
}

// Presses the next free spin once the pause after the reels stopped has passed.
void Zarnel::Timerrespin_Timer() {
    {
        // No other press runs at this yield: the free spin is this timer's to press.
        Busy pausing(*this);
        platform.pacer.yield();
    }
    if (ticks <= kRespinAfterTicks) return;
    setCaption(spinsleft, remainingCaption(spinsToCome(*this)));
    setCaption(Lblcurrentwin, "");
    ticks = 0;
    pressplay();
    keyPreview = false;
}

// Collects the feature total into the credit, ends the feature and gives the front panel back.
void Zarnel::takewin_Click() {
    // Shutdown has already banked the total.
    if (shuttingDown) return;
    playsound(112);
    keycount = 0;
    counted = 0;
    countstep = 0;
    ticks = 0;
    setCaption(LABWIN, QString::number(freetotal));
    setCaption(lblwin, dollars(freetotal));
    takeWin(*this, record);
    showcredit();
    spinsleft->hide();
    for (int k = 1; k <= 6; ++k)
        pplay[k]->setEnabled(true);
    for (int k = 1; k <= 5; ++k)
        payline[k]->setEnabled(true);
    LABLASTBET->show();
    lbllast->show();
    LABTHISWIN->hide();
    Lblcurrentwin->hide();
    panfreespin->show();
    if (autoplaymode > 0) {
        setMenusEnabled(false);
        autoplayoff->setEnabled(true);
        return;
    }
    setMenusEnabled(true);
    autoplayon->setEnabled(true);
    coinsin->setEnabled(true);
    notes->setEnabled(true);
    tmrautospin.stop();
    doublebutton->setEnabled(true);
    takewin->hide();
    keyPreview = true;
}

} // namespace zrn
