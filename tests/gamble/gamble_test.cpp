// The gamble on the machine window: entry, card bets, collect, the history strip and what is locked while
// the panel is open.
#include "gamble/card_bets.h"
#include "gamble/command_button.h"
#include "machine_fixture.h"
#include "shell/assets.h"

#include <QAction>
#include <QtTest>

using namespace zrn;
using namespace zrn::test;

namespace {

// A machine whose last spin won `win` and left `bank` in the credit, with the win's displays running.
struct WonSpin : MachineFixture {
    // Sets up a credit, a fixed total won of 500, sound on (soundonoff -1), the spin win and the
    // free-spin total. It also enables the gamble button and starts the win displays, so that
    // entry can be seen to stop them.
    WonSpin(int32_t bank, int32_t win, int32_t freeTotal = 0) {
        Zarnel& w = z();
        w.record.bank = bank;
        w.record.total = 500;
        w.record.soundonoff = -1;
        w.spinwin = win;
        w.freewin = freeTotal;
        w.doublebutton->setEnabled(true);
        for (QTimer* t : {&w.tmrlineflash, &w.Timerscatters, &w.Timer4, &w.Timerwincounter, &w.timerwild})
            w.switchOn(*t);
        // Flasher 5 is shown here so that entry's hiding of it can be checked.
        w.flasher[5]->show();
    }
    void enter() {
        // Opens the gamble, then clears the fake's sound events. The bet tests still see the entry
        // sound 124 in soundsPlayed.
        z().doublebutton_MouseDown();
        fake.sound.events.clear();
    }
    // Bets on the drawn card: 0 black, 1 red, 2 to 5 the suit buttons 1 to 4.
    void bet(int press, int card) {
        // Queues the card for the next draw, so the bet's outcome is fixed before the button is
        // pressed.
        fake.random.queue(card, 4);
        if (press == 0)
            z().betblack_Click();
        else if (press == 1)
            z().betred_Click();
        else
            z().suitbet_Click(press - 1);
    }
};

bool samePicture(const QPixmap& a, const QPixmap& b) {
    // A null picture never matches, so two unset holders cannot pass as the same image.
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

class GambleTest : public QObject {
    Q_OBJECT
private slots:
    // The stake is the free-spin total when it is above zero and the spin win otherwise: 40 with
    // 500 stakes 500, while 40 with -5 or 120 with 0 stakes the spin win.
    void entryStakesTheWin_data() {
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<int>("freewin");
        QTest::addColumn<int>("stake");
        QTest::newRow("spin win") << 120 << 0 << 120;
        QTest::newRow("free-spin total") << 40 << 500 << 500;
        QTest::newRow("negative free total ignored") << 40 << -5 << 40;
        QTest::newRow("nothing won") << 0 << 0 << 0;
    }
    void entryStakesTheWin() {
        QFETCH(int, spinwin);
        QFETCH(int, freewin);
        QFETCH(int, stake);
        WonSpin m(1000, spinwin, freewin);
        Zarnel& z = m.z();
        // Entry takes the stake out of the bank at once (1000 - 120 = 880). It shows each bet's
        // pay: twice the stake for a colour and four times for a suit.
        z.doublebutton_MouseDown();
        QCOMPARE(z.risk, stake);
        QCOMPARE(z.freewin, 0);
        QCOMPARE(z.record.bank, 1000 - stake);
        QCOMPARE(z.PANELBANK->text(), QString::number(1000 - stake));
        QCOMPARE(z.LABWIN->text(), QString::number(stake));
        QCOMPARE(z.lblwin->text(), Zarnel::dollars(stake));
        QCOMPARE(z.risklab->text(), "At Risk  " + QString::number(stake));
        QCOMPARE(z.lblblackred->text(), "Black/Red Win = " + QString::number(2 * stake));
        QCOMPARE(z.lblsuit->text(), "Suit Win = " + QString::number(4 * stake));
        QVERIFY(z.lblsuit->isVisible());
        QVERIFY(z.pandouble->isVisible());
        QCOMPARE(m.soundsPlayed(), QList<int>{124});
        // Opening the panel yields to the pacer exactly twice.
        QCOMPARE(m.fake.pacer.yields, 2);
        // The card holder starts on the kPeelFirst picture, and suit button 3 shows the Diamonds
        // picture.
        QVERIFY(samePicture(z.piccardholder->picture(), z.imagelistcards[kPeelFirst]));
        QVERIFY(samePicture(z.suitbet[3]->picture(), z.imagelistcards[suitPicture(Diamonds)]));
    }

    // The art fills the whole panel: no edge of the panel's own blue shows beside or through it.
    void panelArtCoversThePanel() {
        // The art must match the panel's size, and every pixel must be fully opaque.
        MachineFixture m;
        const QImage art = picture("gamble_panel").toImage();
        QCOMPARE(art.size(), m.z().pandouble->size());
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                QVERIFY(qAlpha(art.pixel(x, y)) == 255);
    }

    void entryStopsTheDisplaysAndLocksTheFrontPanel() {
        WonSpin m(1000, 120);
        Zarnel& z = m.z();
        z.doublebutton_MouseDown();
        // Entry stops these four timers but leaves timerwild running. It hides flasher 5 and
        // disables the gamble button, coin entry and the payline buttons, but not notes. It turns
        // keyboard preview off and enables the colour bets and collect.
        for (QTimer* t : {&z.tmrlineflash, &z.Timerscatters, &z.Timer4, &z.Timerwincounter})
            QVERIFY(!t->isActive());
        QVERIFY(z.timerwild.isActive());
        QVERIFY(z.flasher[5]->isHidden());
        QVERIFY(!z.doublebutton->isEnabled());
        QVERIFY(!z.coinsin->isEnabled());
        QVERIFY(z.notes->isEnabled());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!z.payline[k]->isEnabled());
        QVERIFY(!z.keyPreview);
        for (CommandButton* b : {z.betred, z.betblack, z.cancelbet})
            QVERIFY(b->isEnabled());
    }

    // Press values follow bet(): 0 is black, 1 red, 2 to 5 the suits. A colour win doubles the 120
    // to 240 and a suit win makes it 480. The bank stays 880 because winnings stay at risk.
    void wonBetMultipliesTheStake_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("sound");
        QTest::newRow("black on clubs") << 0 << int(Clubs) << 240 << 103;
        QTest::newRow("black on spades") << 0 << int(Spades) << 240 << 103;
        QTest::newRow("red on hearts") << 1 << int(Hearts) << 240 << 106;
        QTest::newRow("red on diamonds") << 1 << int(Diamonds) << 240 << 106;
        QTest::newRow("hearts") << 2 << int(Hearts) << 480 << 112;
        QTest::newRow("clubs") << 3 << int(Clubs) << 480 << 111;
        QTest::newRow("diamonds") << 4 << int(Diamonds) << 480 << 111;
        QTest::newRow("spades") << 5 << int(Spades) << 480 << 107;
    }
    void wonBetMultipliesTheStake() {
        QFETCH(int, press);
        QFETCH(int, card);
        QFETCH(int, stake);
        QFETCH(int, sound);
        WonSpin m(1000, 120);
        Zarnel& z = m.z();
        m.enter();
        m.bet(press, card);
        QCOMPARE(z.risk, stake);
        QCOMPARE(z.record.bank, 880);
        QCOMPARE(z.risklab->text(), "At Risk  " + QString::number(stake));
        QCOMPARE(z.lblblackred->text(), "Black/Red Win = " + QString::number(2 * stake));
        QCOMPARE(z.lblsuit->text(), "Suit Win = " + QString::number(4 * stake));
        QCOMPARE(m.soundsPlayed(), (QList<int>{124, sound}));
        QVERIFY(z.pandouble->isVisible());
        QVERIFY(z.gamblewin->isVisible());
        QCOMPARE(z.gamblewin->pos(), QPoint(px(700), px(4800)));
        QVERIFY(samePicture(z.piccardholder->picture(), z.imagelistcards[card]));
        // The reveal sleeps 15 times, for kPeelSleepMs each time.
        QCOMPARE(m.fake.pacer.sleeps, std::vector<int>(15, kPeelSleepMs));
    }

    void lostBetForfeitsTheStake_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("card");
        // A wonFirst row first wins black on clubs, then clears the sound events and sleeps so
        // that only the losing bet's are checked.
        QTest::addColumn<bool>("wonFirst"); // a won black bet on clubs before, its WIN banner at rest
        QTest::newRow("black on hearts") << 0 << int(Hearts) << false;
        QTest::newRow("red on spades") << 1 << int(Spades) << false;
        QTest::newRow("hearts on diamonds") << 2 << int(Diamonds) << false;
        QTest::newRow("spades on clubs") << 5 << int(Clubs) << false;
        QTest::newRow("black on hearts after a won bet") << 0 << int(Hearts) << true;
    }
    void lostBetForfeitsTheStake() {
        QFETCH(int, press);
        QFETCH(int, card);
        QFETCH(bool, wonFirst);
        WonSpin m(1000, 120);
        Zarnel& z = m.z();
        m.enter();
        if (wonFirst) {
            m.bet(0, Clubs);
            m.fake.sound.events.clear();
            m.fake.pacer.sleeps.clear();
        }
        bool panelHeldAtLastYield = false;
        bool winBannerDuringBet = false;
        // Runs at each yield of the losing bet. The LOSE banner must still show at the last yield,
        // and the WIN banner must show at none, including one left over from the earlier win.
        m.fake.pacer.onYield = [&] {
            panelHeldAtLastYield = z.gamblelose->isVisible();
            winBannerDuringBet |= !z.gamblewin->isHidden();
        };
        m.bet(press, card);
        m.fake.pacer.onYield = nullptr;
        QVERIFY(panelHeldAtLastYield);
        QVERIFY(!winBannerDuringBet);
        // The last sleep of a loss is the hold that keeps the LOSE banner up.
        QCOMPARE(m.fake.pacer.sleeps.back(), kLossHoldMs);
        QCOMPARE(m.soundsPlayed(), (QList<int>{124, 125}));
        // A loss returns nothing: the bank keeps only what was left on entry and the total is
        // untouched. Risk keeps its last value, 240 after a won bet.
        QCOMPARE(z.record.bank, 880);
        QCOMPARE(z.record.total, 500);
        QCOMPARE(z.risk, wonFirst ? 240 : 120);
        // After a loss the panel closes, the captions read "No Win", and the front panel is given
        // back with coin entry, paylines, play buttons and keyboard preview on.
        QVERIFY(!z.pandouble->isVisible());
        QCOMPARE(z.risklab->text(), QString("No Win  "));
        QVERIFY(z.lblblackred->isHidden() && z.lblsuit->isHidden());
        QCOMPARE(z.LABWIN->text(), QString("No Win"));
        QCOMPARE(z.lblwin->text(), QString(" "));
        QCOMPARE(z.PANELBANK->text(), QString("880"));
        QVERIFY(!z.doublebutton->isEnabled());
        QVERIFY(!z.betred->isEnabled());
        QVERIFY(z.coinsin->isEnabled());
        for (int k = 1; k <= 5; ++k)
            QVERIFY(z.payline[k]->isEnabled());
        for (int k = 1; k <= 6; ++k)
            QVERIFY(z.pplay[k]->isEnabled());
        QVERIFY(z.keyPreview);

        // The next gamble opens without the LOSE banner and with both pay captions.
        z.spinwin = 50;
        z.doublebutton->setEnabled(true);
        z.doublebutton_MouseDown();
        QVERIFY(z.pandouble->isVisible());
        QVERIFY(z.gamblelose->isHidden() && z.gamblewin->isHidden());
        QVERIFY(!z.lblblackred->isHidden() && !z.lblsuit->isHidden());
    }

    // Collect adds the risk to the bank and risk minus the original stake to the total. With a
    // free total of 400 the stake is 400, leaving 600 in the bank; a red win makes 800, so the
    // bank ends at 1400 and the total at 500 + 400 = 900.
    void collectPaysTheStakeAndBooksTheGain_data() {
        QTest::addColumn<int>("freeTotal");
        QTest::addColumn<bool>("betFirst");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("collected");
        QTest::newRow("at once") << 0 << false << 1000 << 500 << 120;
        QTest::newRow("after a colour win") << 0 << true << 1120 << 620 << 240;
        QTest::newRow("free-spin stake after a colour win") << 400 << true << 1400 << 900 << 800;
    }
    void collectPaysTheStakeAndBooksTheGain() {
        QFETCH(int, freeTotal);
        QFETCH(bool, betFirst);
        WonSpin m(1000, 120, freeTotal);
        Zarnel& z = m.z();
        m.enter();
        if (betFirst) m.bet(1, Hearts);
        m.fake.sound.events.clear();
        // Collect plays sound 107, closes the panel, returns the front panel and leaves the line
        // flash off.
        z.cancelbet_Click();
        QTEST(z.record.bank, "bank");
        QTEST(z.record.total, "total");
        QFETCH(int, collected);
        QCOMPARE(z.LABWIN->text(), QString::number(collected));
        QCOMPARE(z.lblwin->text(), Zarnel::dollars(collected));
        QCOMPARE(z.PANELBANK->text(), QString::number(z.record.bank));
        QCOMPARE(m.soundsPlayed(), QList<int>{107});
        QVERIFY(!z.pandouble->isVisible());
        QVERIFY(!z.doublebutton->isEnabled());
        QVERIFY(z.coinsin->isEnabled());
        QVERIFY(z.payline[3]->isEnabled());
        QVERIFY(z.keyPreview);
        QVERIFY(!z.tmrlineflash.isActive());
        // A second collect finds no gamble open.
        z.cancelbet_Click();
        QTEST(z.record.bank, "bank");
    }

    // With soundonoff 0 no sound plays, yet the booking is unchanged: 880 + 240 = 1120.
    void silentWithSoundOff() {
        WonSpin m(1000, 120);
        m.z().record.soundonoff = 0;
        m.enter();
        m.bet(0, Clubs);
        m.z().cancelbet_Click();
        QVERIFY(m.soundsPlayed().isEmpty());
        QCOMPARE(m.z().record.bank, 1120);
    }

    // Seven red bets in one gamble and a black bet in the next. The strip must show cards 4 to 8.
    // Each is found by position, place p at x historyLeft(p), because which holder sits in which
    // place changes.
    void stripShowsTheLastFiveSuitsAcrossGambles() {
        WonSpin m(1000, 10);
        Zarnel& z = m.z();
        m.enter();
        const int cards[] = {Hearts, Diamonds, Diamonds, Hearts, Diamonds, Hearts, Hearts};
        for (int card : cards)
            m.bet(1, card);
        // After seven bets the counter has gone 1 to 5, then 6 and 7.
        QCOMPARE(z.histcount, int16_t(7));
        z.cancelbet_Click();
        // The next gamble carries on with the strip.
        z.spinwin = 10;
        m.enter();
        m.bet(0, Spades);
        const int shown[] = {Hearts, Diamonds, Hearts, Hearts, Spades}; // cards 4 to 8
        for (int place = 1; place <= 5; ++place) {
            CommandButton* holder = nullptr;
            for (int k = 1; k <= 5; ++k)
                if (z.historypic[k]->x() == px(historyLeft(place)) && z.historypic[k]->isVisible())
                    holder = z.historypic[k];
            QVERIFY(holder);
            QCOMPARE(holder->y(), px(kHistoryTop));
            QVERIFY(samePicture(holder->picture(), z.imagelistcards[suitPicture(shown[place - 1])]));
        }
    }

    // The first bet shows only holder 1, at x px(360); the other four stay hidden.
    void firstBetShowsOneSymbol() {
        WonSpin m(1000, 10);
        Zarnel& z = m.z();
        m.enter();
        m.bet(0, Clubs);
        QVERIFY(z.historypic[1]->isVisible());
        QCOMPARE(z.historypic[1]->x(), px(360));
        for (int k = 2; k <= 5; ++k)
            QVERIFY(z.historypic[k]->isHidden());
    }

    // A bet runs alone: the other bets and the collect pressed during its reveal or its loss hold do nothing.
    void pressesDuringABetDoNothing() {
        // At every yield of a losing bet, through the reveal and the loss hold, this presses red,
        // a suit and collect. None of them draws, books or steps the strip: one draw, one history
        // step, and the bank stays at 880.
        WonSpin m(1000, 120);
        Zarnel& z = m.z();
        m.enter();
        int presses = 0;
        m.fake.pacer.onYield = [&] {
            ++presses;
            z.betred_Click();
            z.suitbet_Click(1);
            z.cancelbet_Click();
            QCOMPARE(z.record.bank, 880);
        };
        m.bet(0, Hearts);
        QCOMPARE(presses, 17);
        QCOMPARE(m.fake.random.draws, 1);
        QCOMPARE(z.record.bank, 880);
        QCOMPARE(z.histcount, int16_t(1));
        QVERIFY(!z.pandouble->isVisible());
        // Once the bet is over the buttons act again (on a gamble that is closed, the collect does nothing).
        m.fake.pacer.onYield = nullptr;
        z.cancelbet_Click();
        QCOMPARE(z.record.bank, 880);
    }

    // The stakes sit where a product reaches 2^31: 2^30 doubled and 2^29 quadrupled get no value
    // from stakeTimes, so their captions stay empty. 2^29 doubled is 2^30 and is shown. A win
    // whose product would overflow leaves the risk at the stake, and collect returns it to a bank
    // emptied on entry.
    void stakeNearTheLimitIsKept_data() {
        QTest::addColumn<int>("stake");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("colourCaption");
        QTest::addColumn<QString>("suitCaption");
        QTest::newRow("colour win on 2^30") << 1073741824 << 0 << int(Spades) << ""
                                            << "";
        QTest::newRow("suit win on 2^29") << 536870912 << 2 << int(Hearts) << "Black/Red Win = 1073741824"
                                          << "";
    }
    void stakeNearTheLimitIsKept() {
        QFETCH(int, stake);
        QFETCH(int, press);
        QFETCH(int, card);
        WonSpin m(stake, stake);
        Zarnel& z = m.z();
        m.enter();
        QCOMPARE(z.record.bank, 0);
        QTEST(z.lblblackred->text(), "colourCaption");
        QTEST(z.lblsuit->text(), "suitCaption");
        m.bet(press, card);
        QCOMPARE(z.risk, stake);
        QCOMPARE(z.risklab->text(), "At Risk  " + QString::number(stake));
        QTEST(z.lblblackred->text(), "colourCaption");
        z.cancelbet_Click();
        QCOMPARE(z.record.bank, stake);
    }

    // With the panel open, a play press, a notes press that turns keyboard preview on and a space
    // key press count no game, draw no card and leave the stake at risk.
    void noSpinStartsWhileThePanelIsOpen() {
        WonSpin m(1000, 120);
        Zarnel& z = m.z();
        m.enter();
        z.pplay_MouseDown(1);
        z.notes_MouseDown(); // switches the keyboard preview back on
        int key = ' ';
        z.Form_KeyPress(key);
        QCOMPARE(z.record.games, 0);
        QCOMPARE(z.risk, 120);
        QCOMPARE(m.fake.random.draws, 0);
        QVERIFY(z.pandouble->isVisible());
    }

    // Shutdown books an open gamble as it would end: collected (the stake, or what a drawn winning card pays,
    // with the gain in total won), or lost to a drawn losing card (nothing back, total won as it was).
    void shutdownBooksTheGambleAsItEnds_data() {
        // inTheReveal makes the exit fire at the bet's first yield. Otherwise it fires after the
        // bet, or with no bet at all.
        QTest::addColumn<int>("card"); // 0: no card drawn
        QTest::addColumn<bool>("inTheReveal");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("total");
        QTest::newRow("no card") << 0 << false << "1000"
                                 << "500";
        QTest::newRow("losing card in the reveal") << int(Hearts) << true << "880"
                                                   << "500";
        QTest::newRow("winning card in the reveal") << int(Spades) << true << "1120"
                                                    << "620";
        QTest::newRow("after a won card") << int(Spades) << false << "1120"
                                          << "620";
    }
    void shutdownBooksTheGambleAsItEnds() {
        QFETCH(int, card);
        QFETCH(bool, inTheReveal);
        WonSpin m(1000, 120);
        Zarnel& z = m.z();
        m.enter();
        bool exited = false;
        // Triggers the exit action once only, since the explicit call after a bet would otherwise
        // repeat the one made from the yield hook.
        const auto exit = [&] {
            if (exited) return;
            exited = true;
            z.mnuexit->trigger();
        };
        if (inTheReveal) m.fake.pacer.onYield = exit;
        if (card != 0) m.bet(0, card);
        exit();
        // The stored credit shows the booking. With no card, the collect returns the stake (1000,
        // 500). A losing card gives 880 and 500. A winning card gives 1120 and 620, whether the
        // reveal had finished or not.
        QTEST(m.fake.store.values["player1/bank"], "bank");
        QTEST(m.fake.store.values["player1/total"], "total");
    }
};

// QTEST_MAIN creates the application object that the machine's widgets need.
QTEST_MAIN(GambleTest)
#include "gamble_test.moc"
