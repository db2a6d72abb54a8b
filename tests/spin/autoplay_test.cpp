// Autoplay: the once-only notice, the pause after each spin, and switching it off.
#include "machine_fixture.h"
#include "message_box_watch.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <utility>

using namespace zrn;
using namespace zrn::test;

namespace {

// What shows that a free-spin feature has left the game view to the player: empty when nothing does. Tries
// PayLines on the way.
QString featureEscapes(Zarnel& z) {
    QStringList found;
    for (const QAction* menu : {z.mnuabout, z.mnuptble, z.Mnupaylines})
        if (menu->isEnabled()) found << menu->text() + " is enabled";
    if (z.keyPreview) found << "the space bar is live";
    // Calling the PayLines handler directly checks that it does nothing while its menu item is
    // off. A shown return button or a hidden Picture[1] means it opened the viewer anyway.
    z.Mnupaylines_Click();
    if (!z.Btnreturn2game->isHidden() || z.Picture[1]->isHidden()) found << "PayLines opened the viewer";
    return found.join(", ");
}

} // namespace

class AutoplayTest : public QObject {
    Q_OBJECT
private slots:
    // The second fixture is built with false and gets the first fixture's stored values before
    // Form_Load. Its load therefore reads the -1 written by the first notice, and no message
    // appears.
    void noticeIsShownOnceAcrossRuns() {
        MachineFixture first;
        first.z().record.bank = 1000;
        first.z().autoplayon_MouseDown();
        QCOMPARE(first.messages.size(), 1);
        // The recorded message is the title, a bar, then the body with \r between lines.
        // noticeShowsItsSixLines checks how the same body reaches a real box.
        QCOMPARE(
            first.messages[0],
            QString("Quandor_Zarnel| ..............PLEASE READ.................\r When you use this function "
                    "all other Functions are\r   unavailable to you until you turn the Autoplay OFF \r To "
                    "turn Autoplay OFF Click on the Autoplayoff button.\r  \r  This message will not appear "
                    "again"));
        QCOMPARE(first.fake.store.values["notice/autoplay"], QString("-1"));
        QCOMPARE(first.z().record.games, 1); // the first spin runs at once

        MachineFixture second(false);
        second.fake.store.values = first.fake.store.values;
        second.z().Form_Load();
        second.z().record.bank = 1000;
        second.z().autoplayon_MouseDown();
        QVERIFY(second.messages.isEmpty());
    }

    // What reaches the real box: six lines, each as it stands.
    void noticeShowsItsSixLines() {
        MachineFixture m;
        // With real boxes on, MessageBoxWatch records each shown box's title, icon, buttons, text,
        // format, laid-out lines and contrast.
        m.useRealMessageBoxes();
        MessageBoxWatch watch;
        m.z().autoplayon_MouseDown();
        QCOMPARE(watch.shown.size(), 1);
        const ShownBox& box = watch.shown[0];
        QCOMPARE(box.title, QString("Quandor_Zarnel"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Ok);
        // The body's \r separators arrive as \n, so splitting on \n gives the six lines with their
        // leading and trailing spaces kept.
        QCOMPARE(box.text.split(u'\n'), (QStringList{" ..............PLEASE READ.................",
                                                     " When you use this function all other Functions are",
                                                     "   unavailable to you until you turn the Autoplay OFF ",
                                                     " To turn Autoplay OFF Click on the Autoplayoff button.",
                                                     "  ", "  This message will not appear again"}));
        QCOMPARE(box.format, Qt::PlainText);
        QVERIFY(box.lines >= 6);
        QVERIFY(box.contrast >= 4.5);
    }

    void storedValueThatIsNoNumberShowsTheNoticeAgain() {
        // A stored 0 and a stored non-number both let the notice show again, and each is
        // overwritten with -1 afterwards.
        for (const QString& stored : {QString("0"), QString("yes")}) {
            MachineFixture m;
            m.fake.store.values["notice/autoplay"] = stored;
            m.z().autoplayon_MouseDown();
            QCOMPARE(m.messages.size(), 1);
            QCOMPARE(m.fake.store.values["notice/autoplay"], QString("-1"));
        }
    }

    void autoplaySpinsAfterItsPause() {
        MachineFixture m;
        Zarnel& z = m.z();
        m.fake.store.values["notice/autoplay"] = "-1";
        z.record.bank = 1000;
        // Five lines at 5 a line make the first spin's stake 5 × 5 = 25, which the wager check
        // below reads.
        z.payline_MouseDown(2); // 5 lines
        z.betperline = 5;
        z.autoplayon_MouseDown();
        // After AUTO ON, keyboard preview is off, the spin timer runs and all six spin buttons are
        // locked; of the checked menus only mnuexit stays on.
        QCOMPARE(z.autoplaymode, int16_t(10));
        QVERIFY(!z.keyPreview);
        QVERIFY(z.tmrautospin.isActive());
        QVERIFY(!z.mnuabout->isEnabled() && !z.mnuptble->isEnabled() && !z.Mnupaylines->isEnabled());
        QVERIFY(z.mnuexit->isEnabled());
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.wager, 25);
        for (int k = 1; k <= 6; ++k)
            QVERIFY(!z.pplay[k]->isEnabled());
        // The timer spins only once ticks reaches autopause: at autopause - 1 the game count stays
        // 1, and at autopause it becomes 2. Setting ticks by hand avoids waiting on the real
        // timer.
        const int16_t pause = z.autopause;
        QVERIFY(pause >= 5);
        z.ticks = static_cast<int16_t>(pause - 1);
        z.tmrautospin_Timer();
        QCOMPARE(z.record.games, 1);
        z.ticks = pause;
        z.tmrautospin_Timer();
        QCOMPARE(z.record.games, 2);
    }

    void pauseGrowsWithTheWin() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        // One line is played, and the losing spin at button 1 leaves autopause at 5, the least
        // value autoplaySpinsAfterItsPause accepts.
        z.payline_MouseDown(1);
        m.queueStops({1, 3, 1, 1, 1}); // nothing pays on line 1
        z.pplay_MouseDown(1);
        QCOMPARE(z.autopause, int16_t(5));
        m.queueStops({3, 4, 18, 1, 1}); // a zebra run of 3 on line 1
        m.queuePayout(1);
        z.pplay_MouseDown(6); // 20 a line: 200 credits
        QCOMPARE(z.spinwin, 200);
        // After this 200-credit win the pause is 45 ticks instead of 5.
        QCOMPARE(z.autopause, int16_t(45));
    }

    // AUTO OFF during a spin leaves the panel to that spin's end; between spins it unlocks the panel at once.
    void autoOffEndsAutoplayAndUnlocksThePanel_data() {
        // Two bets with AUTO OFF pressed during a spin and one row with it pressed between spins.
        // Each row must end with autoplay off and the whole panel unlocked.
        QTest::addColumn<int>("bet");
        QTest::addColumn<bool>("duringSpin");
        QTest::newRow("during a spin, bet 1") << 1 << true;
        QTest::newRow("during a spin, bet 2") << 2 << true;
        QTest::newRow("between spins") << 1 << false;
    }
    void autoOffEndsAutoplayAndUnlocksThePanel() {
        QFETCH(int, bet);
        QFETCH(bool, duringSpin);
        MachineFixture m;
        Zarnel& z = m.z();
        m.fake.store.values["notice/autoplay"] = "-1";
        z.record.bank = 1000;
        z.betperline = static_cast<int16_t>(bet);
        int yields = 0;
        m.fake.pacer.onYield = [&] {
            // Act at a yield of the spin reset, once the panel is locked.
            if (!duringSpin || ++yields != 3) return;
            z.autoplayoff_MouseDown();
            // Until the spin ends the panel stays locked.
            QVERIFY(!z.pplay[1]->isEnabled());
            QVERIFY(!z.btnoptions->isEnabled());
        };
        z.autoplayon_MouseDown();
        // Cleared so that yields of later calls in this test don't run the hook again.
        m.fake.pacer.onYield = nullptr;
        if (!duringSpin) {
            QVERIFY(!z.pplay[1]->isEnabled()); // autoplay keeps the panel locked between its spins
            z.autoplayoff_MouseDown();
        }
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.autoplaymode, int16_t(0));
        QVERIFY(!z.tmrautospin.isActive());
        QVERIFY(z.keyPreview);
        for (int k = 1; k <= 6; ++k)
            QVERIFY(z.pplay[k]->isEnabled());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(z.payline[k]->isEnabled());
        QVERIFY(z.coinsin->isEnabled() && z.notes->isEnabled());
        QVERIFY(z.btnoptions->isEnabled());
        // With ticks far past any pause, a timer fire must add no game, which shows that autoplay
        // no longer spins.
        z.ticks = 100;
        z.tmrautospin_Timer();
        QCOMPARE(z.record.games, 1);
    }

    // The timer is set to spin: mode 10, and ticks 50 is past a pause of 5. Its own yield clears
    // autoplaymode, and no game is played, so the handler acts on the mode as it stands after the
    // yield.
    void autoOffDuringTheTimersYieldPressesNothing() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        z.autoplaymode = 10;
        z.betperline = 1;
        z.ticks = 50;
        z.autopause = 5;
        m.fake.pacer.onYield = [&] { z.autoplaymode = 0; };
        z.tmrautospin_Timer();
        QCOMPARE(z.record.games, 0);
    }

    // AUTO OFF runs alone: what would press a spin at its yield presses nothing, so no feature can be awarded
    // there for AUTO OFF to switch the menus back on over. A feature won next keeps the game view throughout.
    void autoOffRunsAlone_data() {
        QTest::addColumn<bool>("tick");
        QTest::newRow("AUTO ON at AUTO OFF's yield") << false;
        QTest::newRow("the autoplay tick at AUTO OFF's yield") << true;
    }
    void autoOffRunsAlone() {
        QFETCH(bool, tick);
        MachineFixture m;
        Zarnel& z = m.z();
        m.fake.store.values["notice/autoplay"] = "-1";
        z.record.bank = 1000;
        z.payline_MouseDown(1);
        // The first autoplay spin lands on kNoWin, so it pays nothing and awards no feature.
        m.queueStops(kNoWin);
        m.queuePayout(1);
        z.autoplayon_MouseDown();
        z.autoplayon_MouseUp();
        // Between autoplay spins, the pause over; whatever spin runs next awards free spins.
        z.ticks = 100;
        m.queueStops(kThreeScatters);
        m.queuePayout(1);
        bool first = true;
        m.fake.pacer.onYield = [&] {
            // std::exchange returns the old flag and clears it, so only AUTO OFF's first yield
            // tries to spin, either by the timer or by AUTO ON.
            if (!std::exchange(first, false)) return;
            if (tick) {
                z.tmrautospin_Timer();
                return;
            }
            z.autoplayon_MouseDown();
            z.autoplayon_MouseUp();
        };
        z.autoplayoff_MouseDown();
        m.fake.pacer.onYield = nullptr;
        z.autoplayoff_MouseUp();
        // Neither attempt played a game, so the queued scatter stops still wait for the next spin.
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.autoplaymode, int16_t(0));
        QVERIFY(!z.tmrautospin.isActive());
        QVERIFY(z.Mnupaylines->isEnabled() && z.keyPreview);

        // The manual spin takes those stops and awards the free spins. featureEscapes is then
        // checked before the feature, during each free spin and at the take-win step.
        z.pplay_MouseDown(1);
        z.pplay_MouseUp(1);
        QCOMPARE(z.freespinslimit, int16_t(11));
        QCOMPARE(featureEscapes(z), QString());
        while (z.freespinsdone < z.freespinslimit) {
            // Each round runs the hold, checks that the view is still locked, then presses a free
            // spin that lands on kNoWin, until freespinsdone reaches the limit.
            m.runHold();
            QCOMPARE(featureEscapes(z), QString());
            m.pressFreeSpin(kNoWin);
        }
        QVERIFY(z.takewin->isVisible());
        QCOMPARE(featureEscapes(z), QString());
        // Only taking the win hands the menus and the keyboard back.
        z.takewin_Click();
        QVERIFY(z.Mnupaylines->isEnabled() && z.keyPreview);
    }

    void shortCreditEndsAutoplay() {
        MachineFixture m;
        Zarnel& z = m.z();
        m.fake.store.values["notice/autoplay"] = "-1";
        // A bank of 1 covers the first spin on one line, which loses and leaves 0.
        z.record.bank = 1;
        z.payline_MouseDown(1);
        m.queueStops({1, 3, 1, 1, 1}); // nothing pays: the credit is spent
        z.autoplayon_MouseDown();
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.bank, 0);
        z.ticks = 100;
        // The next tick, past any pause, finds no credit. It plays no game, switches autoplay off
        // and shows pannomoney, with the spin buttons and mnuabout enabled again but keyboard
        // preview still off.
        z.tmrautospin_Timer();
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.autoplaymode, int16_t(0));
        QVERIFY(z.pannomoney->isVisible());
        for (int k = 1; k <= 6; ++k)
            QVERIFY(z.pplay[k]->isEnabled());
        QVERIFY(z.mnuabout->isEnabled());
        QVERIFY(!z.keyPreview);
    }
};

QTEST_MAIN(AutoplayTest)
#include "autoplay_test.moc"
