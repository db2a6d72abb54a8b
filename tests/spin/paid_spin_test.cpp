// A paid spin from the bet press to the credited win, driven with scripted reel stops.
#include "machine_fixture.h"

#include <QAction>
#include <QtTest>
#include <numeric>

using namespace zrn;
using namespace zrn::test;

namespace {

// Fixture with a given bank and line button 1 pressed and released, so the spins below play only
// what that button selects; with bet button 1 a spin books a wager of 1.
struct OneLineMachine : MachineFixture {
    explicit OneLineMachine(int32_t bank) {
        z().record.bank = bank;
        z().payline_MouseDown(1);
        z().payline_MouseUp(1);
    }
    // Steps the win counter by hand instead of waiting on the event loop; the cap of 100 ticks
    // ends the loop even if the timer never stops itself.
    void runCounter() {
        for (int i = 0; i < 100 && z().Timerwincounter.isActive(); ++i)
            z().Timerwincounter_Timer();
    }
};

} // namespace

class PaidSpinTest : public QObject {
    Q_OBJECT
private slots:
    void winningSpinIsBookedAndCredited() {
        OneLineMachine m(1000);
        Zarnel& z = m.z();
        // soundonoff is -1 in the two tests that compare the played sounds; the other tests leave
        // it as the fixture set it.
        z.record.soundonoff = -1;
        m.queueStops(kZebraThree);
        m.queuePayout(1);
        z.pplay_MouseDown(1);
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.wager, 1);
        QCOMPARE(z.record.total, 10);
        // Bank is the start less the wager plus the win: 1000 - 1 + 10 = 1009, although the panel
        // below still shows 1000 - 1.
        QCOMPARE(z.record.bank, 1009);
        QCOMPARE(z.wincount[1], int16_t(3));
        QCOMPARE(z.winline[1], int16_t(1));
        QCOMPARE(z.lbllast->text(), QString("1"));
        QCOMPARE(z.LABWIN->text(), QString("Good Luck"));
        QCOMPARE(z.PANELBANK->text(), QString("999")); // the win shows once the counter has shown it
        QVERIFY(z.Timerwincounter.isActive());
        QVERIFY(z.tmrlineflash.isActive());
        QVERIFY(z.tmrtick.isActive());
        QVERIFY(z.doublebutton->isEnabled());
        QVERIFY(z.btnoptions->isEnabled());
        // After this win autopause is 20; after the spin that ends with no win in
        // voidedWinIsDrawnAgainAndBookedOnce it is 5.
        QCOMPARE(z.autopause, int16_t(20));
        // Click, five reel stops, then the win sound of 6 to 10 credits.
        QCOMPARE(m.soundsPlayed(), (QList<int>{124, 116, 116, 116, 116, 116, 102}));
        // Only once the counter has run do the labels show the win: 10 credits read as "$ 0.1" and
        // the bank of 1009 as "$ 10.09", one credit being 0.01.
        m.runCounter();
        QCOMPARE(z.LABWIN->text(), QString("10"));
        QCOMPARE(z.lblwin->text(), QString("$ 0.1"));
        QCOMPARE(z.PANELBANK->text(), QString("1009"));
        QCOMPARE(z.Lblcredit->text(), QString("$ 10.09"));
        QCOMPARE(z.curline, int16_t(2));
    }

    // Pins the pacing of speed one: 169 sleeps totalling 338, and each reel at rest with its top
    // at minus its stop times 1875, e.g. reel 4 at stop 18 gives -33750.
    void reelsRestAtTheirStopsAfterTheSleepsOfSpeedOne() {
        OneLineMachine m(1000);
        m.queueStops(kZebraThree);
        m.z().pplay_MouseDown(1);
        const std::vector<int>& sleeps = m.fake.pacer.sleeps;
        QCOMPARE(sleeps.size(), size_t(169));
        QCOMPARE(std::accumulate(sleeps.begin(), sleeps.end(), 0), 338);
        // Entry 0 pads the array so that stops[r] is reel r's stop as kZebraThree queues it.
        const int stops[] = {0, 3, 4, 18, 1, 1};
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(m.z().Picture[r]->reelTop(), -stops[r] * 1875);
    }

    void voidedWinIsDrawnAgainAndBookedOnce() {
        OneLineMachine m(1000);
        Zarnel& z = m.z();
        m.queueStops(kZebraThree);
        m.queuePayout(2); // voids the win at level 5
        // The replacement draw after the voided one lands on these stops, so the spin ends with no
        // win while games and wager still count one spin.
        m.queueStops(kNoWin);
        z.pplay_MouseDown(1);
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.wager, 1);
        QCOMPARE(z.record.total, 0);
        QCOMPARE(z.record.bank, 999);
        QCOMPARE(z.spinwin, 0);
        QCOMPARE(z.wincount[1], int16_t(0));
        QCOMPARE(z.LABWIN->text(), QString("No Win"));
        QCOMPARE(z.autopause, int16_t(5));
        QVERIFY(!z.doublebutton->isEnabled());
        QCOMPARE(m.fake.pacer.sleeps.size(), size_t(169)); // only the accepted draw is animated
    }

    // A payout level below 1 (an account switch keeps a stored "0"; "-1" only comes from a hand-edited store)
    // voids wins as the preset level 5 does, and stays as it was stored.
    void levelBelowOneVoidsAsLevelFive() {
        // A fresh machine for each level, so nothing carries over from the level 0 round into the
        // level -1 round.
        for (const int16_t level : {int16_t(0), int16_t(-1)}) {
            OneLineMachine m(1000);
            Zarnel& z = m.z();
            z.record.machinepay = level;
            m.queueStops(kZebraThree);
            m.fake.random.queue(2, 5);
            m.queueStops(kNoWin);
            z.pplay_MouseDown(1);
            QCOMPARE(z.record.total, 0);
            QCOMPARE(z.record.bank, 999);
            // Voiding like level 5 does not rewrite the stored level.
            QCOMPARE(z.record.machinepay, level);
        }
    }

    // Plain fixture without the line button press; the first spin puts the lion in reel 2's top
    // row, which holds that reel for the next spin.
    void heldReelIsNeverVoided() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        m.queueStops({1, 2, 1, 1, 1}); // the lion rests in reel 2's top row
        m.queuePayout(1);
        z.pplay_MouseDown(1);
        QCOMPARE(z.wild2, int16_t(1));
        // Draws counted from here, so only the second spin's draws are compared below.
        const int before = m.fake.random.draws;
        // Reel 2 is held: only four stops are drawn. Line 2 shows K, lion, K: a K run of 3.
        m.fake.random.queue(3, 22);
        m.fake.random.queue(22, 22);
        m.fake.random.queue(1, 22);
        m.fake.random.queue(1, 22);
        // Payout 2 would void a win, yet the held spin keeps its K run: spinwin stays at least 15.
        m.queuePayout(2);
        z.pplay_MouseDown(1);
        // Four reel stops plus one payout draw: 5 draws, none for the held reel 2.
        QCOMPARE(m.fake.random.draws - before, 5);
        QVERIFY(z.spinwin >= 15);
        QCOMPARE(z.record.games, 2);
        QCOMPARE(z.held2, int16_t(0));
        QCOMPARE(z.wild2, int16_t(0)); // the hold lasts one spin only
    }

    // With the default lines, bet button 2 stakes 2 x 25 = 50 against a bank of 10: the click
    // sound 124 plays, then 125 for the refusal, autoplay is cancelled and nothing is drawn or
    // booked.
    void shortCreditRefusesTheBet() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.record.bank = 10;
        z.autoplaymode = 10;
        z.pplay_MouseDown(2); // 2 x 25 = 50 > 10
        QCOMPARE(m.soundsPlayed(), (QList<int>{124, 125}));
        QVERIFY(z.pannomoney->isVisible());
        QCOMPARE(z.betperline, int16_t(2));
        QCOMPARE(z.record.bank, 10);
        QCOMPARE(z.record.games, 0);
        QCOMPARE(z.autoplaymode, int16_t(0));
        QCOMPARE(m.fake.random.draws, 0);
        QVERIFY(!z.autoplayon->isEnabled());
        // The refusal hands back every bet button and the menus, so the player can choose a
        // smaller bet.
        for (int k = 1; k <= 6; ++k)
            QVERIFY(z.pplay[k]->isEnabled());
        QVERIFY(z.mnuabout->isEnabled() && z.mnuptble->isEnabled() && z.Mnupaylines->isEnabled());
        // A smaller bet that the credit covers then spins.
        z.payline_MouseDown(1);
        z.pplay_MouseDown(1);
        QCOMPARE(z.record.games, 1);
        QVERIFY(!z.pannomoney->isVisible());
    }

    // Boundary case: a stake of 5 x 25 = 125 equal to the bank is taken, so only a stake above the
    // credit is refused.
    void creditExactlyCoveringTheStakeSpins() {
        MachineFixture m;
        m.z().record.bank = 125;
        m.z().pplay_MouseDown(4); // 5 x 25
        QCOMPARE(m.z().record.games, 1);
    }

    void pressesDuringASpinStartNothing() {
        OneLineMachine m(1000);
        Zarnel& z = m.z();
        m.queueStops(kNoWin);
        // onYield runs each time the spin yields, so every way of starting a spin (bet button,
        // play, pressplay, the autospin tick and the space key) is tried mid-spin.
        m.fake.pacer.onYield = [&] {
            z.pplay_MouseDown(2);
            z.play_Click(3);
            z.pressplay();
            z.tmrautospin_Timer();
            int key = ' ';
            z.Form_KeyPress(key);
        };
        z.pplay_MouseDown(1);
        // Cleared before the checks so that later yields do not press again.
        m.fake.pacer.onYield = nullptr;
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.wager, 1);
        QCOMPARE(z.betperline, int16_t(1));
        QCOMPARE(z.keycount, int16_t(0));
    }

    // With the gamble panel shown and a risk of 40, neither a bet button nor the space key starts
    // a spin or changes the risk.
    void noSpinWhileTheGamblePanelIsOpen() {
        MachineFixture m;
        m.z().record.bank = 1000;
        m.z().risk = 40;
        m.z().pandouble->show();
        m.z().pplay_MouseDown(1);
        int key = ' ';
        m.z().Form_KeyPress(key);
        QCOMPARE(m.z().record.games, 0);
        QCOMPARE(m.z().risk, 40);
        QCOMPARE(m.fake.random.draws, 0);
    }

    // Which cell animations and the win-line display a spin's end starts, on line 1 at a bet of 1.
    void spinEndStartsItsDisplays_data() {
        QTest::addColumn<Stops>("stops");
        // started lists, in the order of the timers array below, the display timers running at the
        // end of the spin.
        QTest::addColumn<Stops>("freeSpin"); // when given: the paid spin awards, this free spin is checked
        QTest::addColumn<int>("win");
        QTest::addColumn<QStringList>("started");
        QTest::newRow("loss, lion on the played line")
            << Stops{1, 1, 1, 1, 1} << Stops{} << 0 << QStringList{"Timer4"};
        QTest::newRow("loss, lion off the played line")
            << Stops{1, 2, 1, 1, 1} << Stops{} << 0 << QStringList{};
        QTest::newRow("one scatter") << Stops{10, 3, 1, 1, 1} << Stops{} << 0 << QStringList{};
        QTest::newRow("two scatters")
            << Stops{10, 7, 1, 1, 1} << Stops{} << 1 << QStringList{"Timerscatters"};
        QTest::newRow("zebra pair") << Stops{3, 4, 2, 1, 1} << Stops{} << 2 << QStringList{"tmrlineflash"};
        // Scatters, the lion's cell animation and the wild display all start at once when the spin
        // pays 5.
        QTest::newRow("award, lion on the played line")
            << Stops{11, 3, 4, 10, 7} << Stops{} << 5 << QStringList{"Timerscatters", "Timer4", "timerwild"};
        QTest::newRow("free spin, lion on the played line")
            << kThreeScatters << Stops{1, 1, 1, 1, 1} << 0 << QStringList{"timerwild"};
    }
    void spinEndStartsItsDisplays() {
        QFETCH(Stops, stops);
        QFETCH(Stops, freeSpin);
        OneLineMachine m(1000);
        Zarnel& z = m.z();
        m.queueStops(stops);
        m.queuePayout(1);
        z.pplay_MouseDown(1);
        // For the free-spin row the paid spin's award is run through its hold first, and win and
        // timers are then read from the free spin.
        if (!freeSpin.empty()) {
            m.runHold();
            m.pressFreeSpin(freeSpin);
        }
        QTEST(z.spinwin, "win");
        QStringList started;
        // Only these four timers are checked, in a fixed order, so started compares with each
        // row's list item by item.
        const std::pair<const char*, QTimer*> timers[] = {{"Timerscatters", &z.Timerscatters},
                                                          {"Timer4", &z.Timer4},
                                                          {"timerwild", &z.timerwild},
                                                          {"tmrlineflash", &z.tmrlineflash}};
        for (const auto& [name, timer] : timers)
            if (timer->isActive()) started << name;
        QTEST(started, "started");
    }

    void endOfSpinUnlocksThePanelUnlessAutoplayGoesOn() {
        // Mode 0 ends autoplay and unlocks the bet, line and coin controls; mode 10 keeps them
        // locked for the next automatic spin, while autoplay and options stay usable either way.
        for (const int16_t mode : {int16_t(0), int16_t(10)}) {
            MachineFixture m;
            Zarnel& z = m.z();
            z.record.bank = 1000;
            z.autoplaymode = mode;
            z.pplay_MouseDown(1);
            const bool unlocked = mode == 0;
            for (int k = 1; k <= 6; ++k)
                QCOMPARE(z.pplay[k]->isEnabled(), unlocked);
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(z.payline[k]->isEnabled(), unlocked);
            QCOMPARE(z.coinsin->isEnabled(), unlocked);
            QCOMPARE(z.notes->isEnabled(), unlocked);
            QVERIFY(z.autoplayon->isEnabled());
            QVERIFY(z.btnoptions->isEnabled());
            for (int k = 1; k <= 26; ++k)
                QVERIFY(!z.lin[k]->isEnabled());
            QCOMPARE(z.keycount, int16_t(0));
        }
    }

    void lineButtonsRelightTheTags() {
        MachineFixture m;
        Zarnel& z = m.z();
        // While button 3 is held, tags 1 to 10 show their own picture and tags 11 to 25 show
        // linepics[25 + k] (tag 11 shows picture 36); tag 26 shows linepics[1].
        z.payline_MouseDown(3); // 10 lines
        QCOMPARE(z.lines, int16_t(10));
        QVERIFY(!z.payline[3]->pictureShown());
        for (int k = 1; k <= 25; ++k)
            QCOMPARE(z.lin[k]->picture().cacheKey(), z.linepics[k <= 10 ? k : 25 + k].cacheKey());
        QCOMPARE(z.lin[26]->picture().cacheKey(), z.linepics[1].cacheKey());
        z.payline_MouseUp(3);
        // Release restores the button picture and sets flash to 16.
        QVERIFY(z.payline[3]->pictureShown());
        QCOMPARE(z.flash, int16_t(16));
    }

    void betTenHasNoTooltip() {
        MachineFixture m;
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(m.z().pplay[k]->toolTip().isEmpty(), k == 5);
        QCOMPARE(m.z().pplay[1]->toolTip(), QString("Bet 1 coin per line"));
        QCOMPARE(m.z().payline[5]->toolTip(), QString("play ALL lines"));
    }

    void mouseOnABetPictureSpinsTheRealWindow() {
        OneLineMachine m(1000);
        Zarnel& z = m.z();
        m.queueStops(kZebraThree);
        m.queuePayout(1);
        // A real mouse press on the bet picture runs the whole spin before the release: games is
        // already 1 and the picture is hidden until the release.
        QTest::mousePress(z.pplay[1], Qt::LeftButton);
        QCOMPARE(z.record.games, 1);
        QVERIFY(!z.pplay[1]->pictureShown());
        QTest::mouseRelease(z.pplay[1], Qt::LeftButton);
        QVERIFY(z.pplay[1]->pictureShown());
        QCOMPARE(z.record.bank, 1009);
    }

    void winCounterCountsUpWhenOn() {
        OneLineMachine m(1000);
        Zarnel& z = m.z();
        z.record.winroll = 1;
        z.spinwin = 250;
        z.counted = 0;
        QStringList shown;
        z.Timerwincounter.start();
        for (int i = 0; i < 100 && z.Timerwincounter.isActive(); ++i) {
            z.Timerwincounter_Timer();
            shown << z.LABWIN->text();
        }
        // Counting up a win of 250: steps of 10 up to 110, then +20, +30, +40, +40 to 240, and a
        // last +10 stops at the win itself.
        QCOMPARE(shown, (QStringList{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110",
                                     "130", "160", "200", "240", "250"}));
    }
};

QTEST_MAIN(PaidSpinTest)
#include "paid_spin_test.moc"
