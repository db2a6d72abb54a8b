// COINS, NOTES and the space bar.
#include "machine_fixture.h"

#include <QtTest>
#include <limits>

using namespace zrn;
using namespace zrn::test;

class MoneyKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void coinCycleTickByTick() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.pannomoney->show();
        // Keyboard preview is off and the line flash is running first, so the coin cycle can be
        // seen turning the one back on and stopping the other.
        z.keyPreview = false;
        z.tmrlineflash.start();
        // The press only starts tmrcoins and hides the slot's picture. The credit comes on a later
        // tick.
        z.coinsin_MouseDown();
        QVERIFY(z.tmrcoins.isActive());
        QVERIFY(!z.coinsin->pictureShown());
        z.coinsin_MouseUp();
        z.coinsin_MouseDown(); // a second press during the cycle adds no second coin
        // First tick: the dollar frame shows and no credit is added yet. Second tick: the half
        // coin shows and 25 is credited (bank 0 to 25), with sound 126.
        z.tmrcoins_Timer();
        QVERIFY(!z.tmrlineflash.isActive());
        QVERIFY(z.dollar1->isVisibleTo(z.panfreespin) && !z.halfcoin1->isVisibleTo(z.panfreespin));
        QCOMPARE(z.record.bank, 0);
        z.tmrcoins_Timer();
        QVERIFY(!z.dollar1->isVisibleTo(z.panfreespin) && z.halfcoin1->isVisibleTo(z.panfreespin));
        QCOMPARE(z.record.bank, 25);
        QCOMPARE(z.record.amountinvested, 25);
        QCOMPARE(z.PANELBANK->text(), QString("25"));
        QVERIFY(!z.pannomoney->isVisible());
        QVERIFY(z.keyPreview);
        QCOMPARE(m.soundsPlayed(), QList<int>{126});
        // The third tick ends the cycle and clears both frames. A new press then runs another two
        // ticks, taking the bank from 25 to 50.
        z.tmrcoins_Timer();
        QVERIFY(!z.tmrcoins.isActive());
        QVERIFY(!z.dollar1->isVisibleTo(z.panfreespin) && !z.halfcoin1->isVisibleTo(z.panfreespin));
        QCOMPARE(z.record.bank, 25);
        z.coinsin_MouseDown(); // a press after the frames have gone starts a new cycle
        z.tmrcoins_Timer();
        z.tmrcoins_Timer();
        QCOMPARE(z.record.bank, 50);
    }

    void coinNearTheLimitNeverWraps() {
        MachineFixture m;
        Zarnel& z = m.z();
        // Adding 25 to max−10 would pass the int32 limit, so the bank stays as it was.
        // amountinvested still counts the 25.
        z.record.bank = std::numeric_limits<int32_t>::max() - 10;
        z.coinsin_MouseDown();
        z.tmrcoins_Timer();
        z.tmrcoins_Timer();
        QCOMPARE(z.record.bank, std::numeric_limits<int32_t>::max() - 10);
        QCOMPARE(z.record.amountinvested, 25);
    }

    void notes_data() {
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("freespinmode");
        QTest::addColumn<int>("freespinslimit");
        QTest::addColumn<int>("added");
        QTest::addColumn<QList<int>>("sounds");
        // Rows give sound setting, free-spin mode, free-spin limit, credit added and sounds
        // expected. With sound off a 0 entry is still played. With mode 0 but limit 11, nothing is
        // added, yet 124 sounds.
        QTest::newRow("sound on") << -1 << 0 << 0 << 5000 << QList<int>{124, 0};
        QTest::newRow("sound off still stops") << 0 << 0 << 0 << 5000 << QList<int>{0};
        QTest::newRow("during free spins") << -1 << -1 << 11 << 0 << QList<int>{};
        QTest::newRow("take-win pending") << -1 << 0 << 11 << 0 << QList<int>{124};
    }
    void notes() {
        QFETCH(int, sound);
        QFETCH(int, freespinmode);
        QFETCH(int, freespinslimit);
        QFETCH(int, added);
        QFETCH(QList<int>, sounds);
        MachineFixture m;
        Zarnel& z = m.z();
        // The fields are int16_t, so the fetched ints are narrowed. Every row's values fit.
        z.record.soundonoff = static_cast<int16_t>(sound);
        z.freespinmode = static_cast<int16_t>(freespinmode);
        z.freespinslimit = static_cast<int16_t>(freespinslimit);
        // Starting from 7, the bank reads 5007 when notes are taken and stays 7 when they are
        // refused.
        z.record.bank = 7;
        z.notes_MouseDown();
        QVERIFY(!z.notes->pictureShown());
        QCOMPARE(z.record.bank, 7 + added);
        QCOMPARE(z.record.amountinvested, added);
        QCOMPARE(m.soundsPlayed(), sounds);
        z.notes_MouseUp();
        QVERIFY(z.notes->pictureShown());
    }

    void notesDuringAGambleSwitchesTheKeyboardOn() {
        MachineFixture m;
        // With the gamble panel up, notes still add 5000 and switch keyboard preview back on.
        m.z().pandouble->show();
        m.z().keyPreview = false;
        m.z().notes_MouseDown();
        QCOMPARE(m.z().record.bank, 5000);
        QVERIFY(m.z().keyPreview);
    }

    void shortCreditKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(' ');
        QTest::newRow("letter") << int('a');
    }
    void shortCreditKeys() {
        QFETCH(int, key);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.soundonoff = -1;
        z.record.bank = 100;
        // The bank of 100 is short of the 125 stake, so the key does not spin. It plays 125, shows
        // the no-money panel, is passed back unchanged and leaves autoplay enabled.
        z.betperline = 5; // 125 a spin
        int k = key;
        z.Form_KeyPress(k);
        QCOMPARE(k, key);
        QCOMPARE(m.soundsPlayed(), QList<int>{125});
        QVERIFY(z.pannomoney->isVisible());
        QCOMPARE(z.record.games, 0);
        QCOMPARE(z.keycount, int16_t(0));
        QVERIFY(z.autoplayon->isEnabled());
    }

    void spaceWithExactCreditSpins() {
        MachineFixture m;
        Zarnel& z = m.z();
        // Exactly 125 is enough: one game, wagering all 125.
        z.record.bank = 125;
        z.betperline = 5;
        QTest::keyClick(&z, ' ');
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.record.wager, 125);
        QCOMPARE(z.keycount, int16_t(0));
    }

    void letterKeyBecomesABlank() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        // With enough credit, a letter is handed back as a blank and starts no spin, while
        // autoplay is disabled.
        int key = 'q';
        z.Form_KeyPress(key);
        QCOMPARE(key, int(' '));
        QCOMPARE(z.keycount, int16_t(0));
        QVERIFY(!z.autoplayon->isEnabled());
        QCOMPARE(z.record.games, 0);
    }

    void heldSpaceBarSpinsOncePerSpin() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        int repeats = 0;
        // The hook runs whenever the pacer yields during the spin, sending another space each
        // time. None of these may start a second spin or leave keycount raised.
        m.fake.pacer.onYield = [&] {
            ++repeats;
            QTest::keyClick(&z, ' ');
        };
        QTest::keyClick(&z, ' ');
        m.fake.pacer.onYield = nullptr;
        QVERIFY(repeats > 0);
        QCOMPARE(z.record.games, 1);
        QCOMPARE(z.keycount, int16_t(0));
        // Once the hook is cleared, a fresh press spins again, taking games to 2.
        QTest::keyClick(&z, ' ');
        QCOMPARE(z.record.games, 2);
    }

    void nothingHappensWhileThePreviewIsOffOrInFreeSpins() {
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        // A space with preview off, then one during free spins: both are ignored.
        z.keyPreview = false;
        QTest::keyClick(&z, ' ');
        z.keyPreview = true;
        z.freespinmode = -1;
        QTest::keyClick(&z, ' ');
        QCOMPARE(z.record.games, 0);
        QCOMPARE(z.keycount, int16_t(0));
    }
};

QTEST_MAIN(MoneyKeyboardTest)
#include "money_keyboard_test.moc"
