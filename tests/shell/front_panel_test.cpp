// The options button's checks, the re-show timer and the pacing tick.
#include "machine_fixture.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

class FrontPanelTest : public QObject {
    Q_OBJECT
private slots:
    void optionsButtonDoesNothingWhileAGambleIsOpenOrInFreeSpins() {
        // Each blocking case runs in a fresh fixture: an open gamble panel, and freespinmode set
        // to -1.
        for (const bool gamble : {true, false}) {
            MachineFixture m;
            Zarnel& z = m.z();
            z.record.soundonoff = -1;
            int opened = 0;
            z.openOptions = [&] { ++opened; };
            if (gamble)
                z.pandouble->show();
            else
                z.freespinmode = -1;
            // Enabled beforehand so the refused press can be seen to leave it enabled, whereas the
            // accepted press in the next test disables it.
            z.doublebutton->setEnabled(true);
            z.btnoptions_MouseDown();
            // Even a refused press shows the button pressed down, and the mouse up brings its
            // picture back.
            QVERIFY(!z.btnoptions->pictureShown());
            QCOMPARE(opened, 0);
            QVERIFY(m.fake.sound.events.empty());
            QVERIFY(z.isEnabled());
            QVERIFY(z.doublebutton->isEnabled());
            z.btnoptions_MouseUp();
            QVERIFY(z.btnoptions->pictureShown());
        }
    }

    void optionsButtonWithdrawsTheGambleOffer() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        int opened = 0;
        z.openOptions = [&] { ++opened; };
        z.doublebutton->setEnabled(true);
        z.btnoptions_MouseDown();
        QCOMPARE(opened, 1);
        // With soundonoff at -1, the accepted press plays sound 124 and nothing else.
        QCOMPARE(m.soundsPlayed(), QList<int>{124});
        QVERIFY(!z.doublebutton->isEnabled());
        QVERIFY(!z.isEnabled());
    }

    void optionsButtonDoesNothingUnderAutoplay() {
        MachineFixture m;
        int opened = 0;
        m.z().openOptions = [&] { ++opened; };
        m.z().autoplaymode = 10;
        m.z().btnoptions_MouseDown();
        QCOMPARE(opened, 0);
        QVERIFY(m.z().isEnabled());
    }

    void reShowTimerBringsBackTheBetPicturesNotTheLineButtons() {
        MachineFixture m;
        Zarnel& z = m.z();
        for (PictureButton* b : {z.pplay[1], z.pplay[6], z.btnoptions, z.autoplayon, z.doublebutton, z.notes,
                                 z.coinsin, z.payline[2], z.autoplayoff})
            b->hidePicture();
        // Of the nine hidden buttons the timer restores six; coinsin, payline[2] and autoplayoff
        // stay hidden, and the pacer is yielded to once.
        z.tmrshowbuttons_Timer();
        for (PictureButton* b : {z.pplay[1], z.pplay[6], z.btnoptions, z.autoplayon, z.doublebutton, z.notes})
            QVERIFY(b->pictureShown());
        for (PictureButton* b : {z.coinsin, z.payline[2], z.autoplayoff})
            QVERIFY(!b->pictureShown());
        QCOMPARE(m.fake.pacer.yields, 1);
    }

    void pacingTickStopsAtItsLimit() {
        MachineFixture m;
        // Two ticks from 32766: the first reaches 32767 and the second leaves it there instead of
        // wrapping to -32768.
        m.z().ticks = 32766;
        m.z().tmrtick_Timer();
        m.z().tmrtick_Timer();
        QCOMPARE(m.z().ticks, int16_t(32767));
    }

    // Each row puts one stored value outside its range while the other keeps an ordinary value.
    void storedValuesOutsideTheirRangeStillSpin_data() {
        QTest::addColumn<int>("reelspeed");
        QTest::addColumn<int>("machinepay");
        QTest::newRow("reel speed 7") << 7 << 5;
        QTest::newRow("reel speed 32767") << 32767 << 5;
        QTest::newRow("payout level -3") << 1 << -3;
        QTest::newRow("payout level 30000") << 1 << 30000;
    }
    void storedValuesOutsideTheirRangeStillSpin() {
        QFETCH(int, reelspeed);
        QFETCH(int, machinepay);
        MachineFixture m(false);
        // The store is filled before Form_Load so that the loaded record carries these values,
        // which the spin must keep unchanged.
        m.fake.store.values["player1/reelspeed"] = QString::number(reelspeed);
        m.fake.store.values["player1/machinepay"] = QString::number(machinepay);
        m.fake.store.values["player1/bank"] = "1000";
        m.z().Form_Load();
        m.z().payline_MouseDown(1);
        m.queueStops({3, 4, 18, 1, 1}); // a winning draw
        m.fake.random.queue(2, 3);      // payout number: voids at a large level
        m.queueStops({1, 3, 1, 1, 1});  // no win
        m.z().pplay_MouseDown(1);
        QCOMPARE(m.z().record.games, 1);
        QCOMPARE(m.z().record.reelspeed, int16_t(reelspeed));
        QCOMPARE(m.z().record.machinepay, int16_t(machinepay));
        // The row with reel speed 1 sleeps this many times too, so every row must animate exactly
        // as speed 1 does.
        QCOMPARE(m.fake.pacer.sleeps.size(), size_t(169)); // an unknown speed animates as speed 1
        // From 1000 the bank may fall by at most 1, whether or not the winning draw paid at the
        // given payout level.
        QVERIFY(m.z().record.bank >= 999);
    }
};

QTEST_MAIN(FrontPanelTest)
#include "front_panel_test.moc"
