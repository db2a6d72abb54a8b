// The payline viewer: entering clears the reel area, hovering a tag draws its path, leaving restores the
// game.
#include "machine_fixture.h"
#include "paylines/payline_paths.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <utility>

using namespace zrn;
using namespace zrn::test;

namespace {

void hover(Zarnel& z, int tag) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(z.lin[tag], &move);
}

int visibleSegments(const Zarnel& z) {
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        n += z.Lineflash[i].visible;
    return n;
}

} // namespace

class PaylineViewerTest : public QObject {
    Q_OBJECT
private slots:
    void enteringClearsTheReelAreaAndHidesTheMenus() {
        MachineFixture m;
        Zarnel& z = m.z();
        // The return button starts hidden, so the later check shows that the viewer is what brings
        // it up.
        QVERIFY(z.Btnreturn2game->isHidden());
        z.showline(5, true, true);
        Zarnel::switchOn(z.tmrlineflash);
        z.flasher[4]->show();
        z.Mnupaylines_Click();
        QVERIFY(!z.tmrlineflash.isActive());
        QVERIFY(!z.tmrautospin.isActive());
        QCOMPARE(visibleSegments(z), 0);
        // Reels count as hidden only if the widget is hidden and reelVisible also reports false;
        // reels are indexed 1 to kReels.
        for (int r = 1; r <= kReels; ++r)
            QVERIFY(z.Picture[r]->isHidden() && !z.Picture[r]->reelVisible());
        QVERIFY(z.flasher[4]->isHidden());
        // All 26 tags must be enabled and shown in the viewer, because hovering them is how a path
        // gets drawn.
        for (int k = 1; k <= 26; ++k)
            QVERIFY(z.lin[k]->isEnabled() && !z.lin[k]->isHidden());
        QVERIFY(z.panfreespin->isHidden());
        QVERIFY(!z.keyPreview);
        // Of the menus checked, only exit stays available while the viewer is open.
        QVERIFY(!z.mnuabout->isVisible() && !z.mnuptble->isVisible() && !z.Mnupaylines->isVisible());
        QVERIFY(z.mnuexit->isVisible());
        QVERIFY(!z.Btnreturn2game->isHidden());
        // The button's exact geometry is pinned, so moving or resizing it fails here.
        QCOMPARE(z.Btnreturn2game->geometry(), QRect(48, 512, 733, 27));
    }

    void hoveringATagDrawsItsPathOnly() {
        MachineFixture m;
        Zarnel& z = m.z();
        hover(z, 14); // tags react only in the viewer
        QCOMPARE(visibleSegments(z), 0);
        z.Mnupaylines_Click();
        hover(z, 14);
        QCOMPARE(visibleSegments(z), 6);
        hover(z, 2);
        QCOMPARE(visibleSegments(z), 1);
        QCOMPARE(z.Lineflash[1].line, QLine(58, 128, 744, 128));
        QCOMPARE(z.Lineflash[1].colour, QColor(0, 255, 0));
        hover(z, 26);
        QCOMPARE(z.Lineflash[1].line, segmentPixels(linepath(1)->segments[0]));
        QCOMPARE(visibleSegments(z), 1);
        // The handler is called directly with 27, one past the last tag, and the drawn segment
        // stays as tag 26 left it.
        z.lin_MouseMove(27);
        QCOMPARE(z.Lineflash[1].line, segmentPixels(linepath(1)->segments[0]));
    }

    // Leaving is checked both with autoplay off (0) and with autoplay set to 10.
    void leavingRestoresTheGame_data() {
        QTest::addColumn<int>("autoplaymode");
        QTest::newRow("autoplay off") << 0;
        QTest::newRow("autoplay on") << 10;
    }
    // Coins-in is disabled before leaving, so the enabled check below shows that leaving switches
    // it back on. The autospin timer must run only when autoplaymode is above zero. The tags end
    // up disabled but still shown.
    void leavingRestoresTheGame() {
        QFETCH(int, autoplaymode);
        MachineFixture m;
        Zarnel& z = m.z();
        z.Mnupaylines_Click();
        hover(z, 7);
        z.coinsin->setEnabled(false);
        z.autoplaymode = static_cast<int16_t>(autoplaymode);
        z.Btnreturn2game_Click();
        QVERIFY(z.tmrlineflash.isActive());
        QCOMPARE(z.tmrautospin.isActive(), autoplaymode > 0);
        QCOMPARE(visibleSegments(z), 0);
        for (int r = 1; r <= kReels; ++r)
            QVERIFY(!z.Picture[r]->isHidden() && z.Picture[r]->reelVisible());
        QVERIFY(!z.panfreespin->isHidden());
        QVERIFY(z.keyPreview);
        QVERIFY(z.coinsin->isEnabled() && z.notes->isEnabled());
        QVERIFY(z.mnuabout->isVisible() && z.mnuptble->isVisible() && z.Mnupaylines->isVisible());
        QVERIFY(z.Btnreturn2game->isHidden());
        for (int k = 1; k <= 26; ++k)
            QVERIFY(!z.lin[k]->isEnabled() && !z.lin[k]->isHidden());
    }

    // The display goes on with the line and tick where it stood; without a winning line it stops at once.
    void leavingResumesTheWinLineDisplay() {
        MachineFixture m;
        Zarnel& z = m.z();
        // Sets up one played line, a zebra three-of-a-kind and payout 1, then plays a spin, so
        // there is a winning line to display.
        z.record.bank = 1000;
        z.payline_MouseDown(1);
        m.queueStops(kZebraThree);
        m.queuePayout(1);
        z.pplay_MouseDown(1);
        // After the spin, the first tick is dark and the second is lit, matching the phase table
        // used in the win-line tests.
        z.tmrlineflash_Timer();
        z.tmrlineflash_Timer(); // lit
        z.Mnupaylines_Click();
        z.Btnreturn2game_Click();
        // A third tick right after returning gives flashtick 3 and a dark line, so the viewer
        // neither reset the tick count nor skipped a tick.
        z.tmrlineflash_Timer();
        QCOMPARE(z.flashtick, int16_t(3));
        QVERIFY(!z.Lineflash[1].visible);
        z.tmrlineflash_Timer();
        QVERIFY(z.Lineflash[1].visible);
        // On the lit fourth tick, cell 2's flasher is visible within reel 1's picture.
        QVERIFY(z.flasher[2]->isVisibleTo(z.Picture[1]));

        // Clearing winline[1] removes the only winning line, so the first tick after returning
        // must stop the timer and leave no segment lit.
        z.winline[1] = 0;
        z.Mnupaylines_Click();
        z.Btnreturn2game_Click();
        z.tmrlineflash_Timer();
        QVERIFY(!z.tmrlineflash.isActive());
        QCOMPARE(visibleSegments(z), 0);
    }

    // A coin that drops in the viewer switches the space bar back on; a press there then does nothing at all:
    // no spin, no no-credit panel, and AUTO ON as it was when the player returns to the game.
    void theSpaceBarDoesNothingInTheViewer_data() {
        QTest::addColumn<int>("bank");
        QTest::newRow("with credit") << 1000;
        QTest::newRow("short of the bet") << 10;
    }
    void theSpaceBarDoesNothingInTheViewer() {
        QFETCH(int, bank);
        MachineFixture m;
        Zarnel& z = m.z();
        // The coin drops while the viewer is open. The coin timer is run until it stops, and
        // keyPreview is checked to be back on.
        z.coinsin_MouseDown();
        z.coinsin_MouseUp();
        z.Mnupaylines_Click();
        while (z.tmrcoins.isActive())
            z.tmrcoins_Timer();
        QVERIFY(z.keyPreview);
        // The bank is set only after the coin has landed, so each row's bank is the credit that
        // the key press would act on.
        z.record.bank = bank;
        const int32_t credit = z.record.bank;
        const int32_t wager = z.record.wager;
        int key = ' ';
        z.Form_KeyPress(key);
        QCOMPARE(z.record.bank, credit);
        QCOMPARE(z.record.wager, wager);
        QVERIFY(z.pannomoney->isHidden());
        // AUTO ON must be shown and enabled on return, as it was before the viewer opened.
        z.Btnreturn2game_Click();
        QVERIFY(!z.autoplayon->isHidden() && z.autoplayon->isEnabled());
    }

    // Behind the viewer the bet buttons and the space bar may be on again: a collect, a lost card, a coin or
    // a paid spin that ended there switches them on. A press then starts no paid spin: the reels are hidden.
    void noPaidSpinStartsInTheViewer_data() {
        QTest::addColumn<QString>("switchedOnBy");
        QTest::newRow("gamble collected") << "collect";
        QTest::newRow("card lost") << "lost card";
        QTest::newRow("coin dropped") << "coin";
        QTest::newRow("paid spin ended") << "spin";
    }
    void noPaidSpinStartsInTheViewer() {
        QFETCH(QString, switchedOnBy);
        MachineFixture m;
        Zarnel& z = m.z();
        // Bank 1000 and line button 1 make a paid spin possible in every row.
        z.record.bank = 1000;
        z.payline_MouseDown(1);
        z.payline_MouseUp(1);
        // Each gamble row wins with zebra three, opens the gamble with doublebutton and enters the
        // viewer. The gamble is then closed by collecting or by losing the card.
        if (switchedOnBy == "collect" || switchedOnBy == "lost card") {
            m.queueStops(kZebraThree);
            m.queuePayout(1);
            z.pplay_MouseDown(1);
            z.pplay_MouseUp(1);
            z.doublebutton_MouseDown();
            z.Mnupaylines_Click();
            if (switchedOnBy == "collect") {
                z.cancelbet_Click();
            } else {
                m.fake.random.queue(1, 4); // hearts: black loses
                z.betblack_Click();
            }
            QVERIFY(z.pandouble->isHidden());
        } else if (switchedOnBy == "coin") {
            z.coinsin_MouseDown();
            z.coinsin_MouseUp();
            z.Mnupaylines_Click();
            while (z.tmrcoins.isActive())
                z.tmrcoins_Timer();
        } else {
            m.queueStops(kNoWin);
            m.queuePayout(1);
            bool first = true;
            m.fake.pacer.onYield = [&] {
                if (std::exchange(first, false)) z.Mnupaylines_Click();
            };
            z.pplay_MouseDown(1);
            z.pplay_MouseUp(1);
            // The hook is cleared so that later yields do not call back into the viewer.
            m.fake.pacer.onYield = nullptr;
        }
        QVERIFY(!z.Btnreturn2game->isHidden());
        QVERIFY(z.pplay[1]->isEnabled());

        // A snapshot of bank, wager and the number of random draws is taken. If the count of draws
        // is unchanged after both presses, no reel stops were drawn.
        const int32_t credit = z.record.bank;
        const int32_t wager = z.record.wager;
        const int draws = m.fake.random.draws;
        z.pplay_MouseDown(1);
        z.pplay_MouseUp(1);
        int key = ' ';
        z.Form_KeyPress(key);
        QCOMPARE(z.record.bank, credit);
        QCOMPARE(z.record.wager, wager);
        QCOMPARE(m.fake.random.draws, draws);
        QVERIFY(!z.Btnreturn2game->isHidden());
        for (int r = 1; r <= kReels; ++r)
            QVERIFY(z.Picture[r]->isHidden());
    }

    // PayLines chosen during the paid spin that awards free spins: the award leaves the viewer, the feature
    // plays over the shown reels with the front panel hidden, and the take-win gives the whole game back.
    void aFeatureWonBehindTheViewerPlaysInTheGameView() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        z.payline_MouseDown(1);
        // Three scatters award free spins. The viewer is entered at the first yield of that paid
        // spin, and !first below confirms the hook actually ran.
        m.queueStops(kThreeScatters);
        m.queuePayout(1);
        bool first = true;
        m.fake.pacer.onYield = [&] {
            if (std::exchange(first, false)) z.Mnupaylines_Click();
        };
        z.pplay_MouseDown(1);
        m.fake.pacer.onYield = nullptr;
        QVERIFY(!first);
        // 11 free spins are expected, and the award must have closed the viewer, shown the reels
        // and disabled the tags.
        QCOMPARE(z.freespinslimit, int16_t(11));
        QVERIFY(z.Btnreturn2game->isHidden());
        for (int r = 1; r <= kReels; ++r)
            QVERIFY(!z.Picture[r]->isHidden() && z.Picture[r]->reelVisible());
        for (int k = 1; k <= 26; ++k)
            QVERIFY(!z.lin[k]->isEnabled());
        QVERIFY(z.panfreespin->isHidden());
        QVERIFY(!z.keyPreview);
        // The Paylines menu stays visible but is disabled while the feature plays.
        QVERIFY(z.Mnupaylines->isVisible() && !z.Mnupaylines->isEnabled());

        // Each free spin runs its hold, then presses free spin with no win. The freespinslimit > 0
        // guard ends the loop if no spins were set.
        while (z.freespinslimit > 0 && z.freespinsdone < z.freespinslimit) {
            m.runHold();
            m.pressFreeSpin(kNoWin);
        }
        QVERIFY(!z.takewin->isHidden());
        // Taking the win brings back the front panel, keyPreview and all three menus, each visible
        // and enabled.
        z.takewin_Click();
        QVERIFY(!z.panfreespin->isHidden());
        QVERIFY(z.keyPreview);
        for (QAction* menu : {z.mnuabout, z.mnuptble, z.Mnupaylines})
            QVERIFY(menu->isVisible() && menu->isEnabled());
    }
};

// QTEST_MAIN builds a QApplication, which the widgets these tests create need.
QTEST_MAIN(PaylineViewerTest)
#include "payline_viewer_test.moc"
