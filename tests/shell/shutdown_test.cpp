// Shutdown from the close box, the Exit menu and a signal; the record saved is money-safe.
#include "accounts/options_window.h"
#include "machine_fixture.h"
#include "message_box_watch.h"
#include "shell/signal_shutdown.h"

#include <QtTest>
#include <csignal>
#include <utility>

using namespace zrn;
using namespace zrn::test;

namespace {

// Counts saves of one key for player1 in the store's record of writes, each written as
// player1/key=value.
int countWrites(const MemoryStore& store, const QString& key) {
    int n = 0;
    for (const QString& w : store.writes)
        if (w.startsWith("player1/" + key + "=")) ++n;
    return n;
}

} // namespace

class ShutdownTest : public QObject {
    Q_OBJECT
private slots:
    void closeBoxRunsTheStepsOnce() {
        // Cases built with false call Form_Load themselves, after seeding the store.
        MachineFixture m(false);
        m.fake.store.values["player1/soundonoff"] = "-1";
        m.fake.store.values["player1/bank"] = "500";
        m.z().Form_Load();
        // Events from loading are cleared, so soundsPlayed() holds only what the shutdown plays.
        m.fake.sound.events.clear();
        m.z().tmrlineflash.start();
        m.z().tmrautospin.start();
        m.z().close();
        // One shutdown sound, number 124, one display restore, and a saved record equal to what
        // was loaded.
        QCOMPARE(m.soundsPlayed(), QList<int>{124});
        QCOMPARE(m.fake.display.calls, QStringList{"restore"});
        QCOMPARE(m.fake.store.values["player1/bank"], QString("500"));
        QCOMPARE(m.fake.store.values["player1/soundonoff"], QString("-1"));
        // At least one flush; the exact count is not fixed.
        QVERIFY(m.fake.store.flushes >= 1);
        QVERIFY(!m.z().tmrlineflash.isActive());
        QVERIFY(!m.z().tmrautospin.isActive());
        QCOMPARE(m.programEnds, 1);
    }

    void exitMenuRunsTheStepsTwice() {
        MachineFixture m(false);
        m.fake.store.values["player1/soundonoff"] = "-1";
        m.z().Form_Load();
        m.fake.sound.events.clear();
        m.z().record.bank = 42;
        m.z().mnuexit->trigger();
        // The Exit menu plays the sound and restores the display twice and saves bank at least
        // twice, yet the program ends only once.
        QCOMPARE(m.soundsPlayed(), (QList<int>{124, 124}));
        QCOMPARE(m.fake.display.calls, (QStringList{"restore", "restore"}));
        QVERIFY(countWrites(m.fake.store, "bank") >= 2);
        QCOMPARE(m.fake.store.values["player1/bank"], QString("42"));
        QCOMPARE(m.programEnds, 1);
    }

    void silentWithSoundOffButStillSaves() {
        MachineFixture m;
        m.z().record.games = 7;
        m.z().close();
        QVERIFY(m.fake.sound.events.empty());
        QCOMPARE(m.fake.store.values["player1/games"], QString("7"));
    }

    void savesTheCurrentAccount() {
        MachineFixture m;
        m.z().currentslot = "4";
        m.z().record.currentplayer = "Dee";
        m.z().close();
        QCOMPARE(m.fake.store.values["player4/currentplayer"], QString("Dee"));
        QVERIFY(!m.fake.store.values.contains("player1/currentplayer"));
    }

    void openGambleStakeIsSavedInTheBank() {
        MachineFixture m;
        m.z().record.bank = 1000;
        m.z().risk = 250; // taken from the bank when the gamble opened
        m.z().pandouble->show();
        m.z().mnuexit->trigger();
        // The 250 stake goes back to the 1000 left in the bank: 1250.
        QCOMPARE(m.fake.store.values["player1/bank"], QString("1250"));
    }

    void unfinishedFreeSpinTotalIsSavedInTheBank() {
        MachineFixture m;
        m.z().record.bank = 100;
        m.z().freespinslimit = 11;
        m.z().freespinsdone = 4;
        m.z().freetotal = 80;
        m.z().close();
        // 100 in the bank plus the 80 won so far in the unfinished free spins: 180.
        QCOMPARE(m.fake.store.values["player1/bank"], QString("180"));
    }

    // With the display gone nothing may be played or yielded to; the open gamble is still booked.
    void lostDisplaySavesWithoutYielding() {
        MachineFixture m(false);
        m.fake.store.values["player1/soundonoff"] = "-1";
        m.z().Form_Load();
        m.fake.sound.events.clear();
        m.z().record.bank = 1000;
        m.z().risk = 250;
        m.z().pandouble->show();
        // Yields are counted beforehand to show that saveWithoutDisplay() adds none.
        const int yields = m.fake.pacer.yields;
        m.z().saveWithoutDisplay();
        QCOMPARE(m.fake.store.values["player1/bank"], QString("1250"));
        QCOMPARE(m.fake.pacer.yields, yields);
        QVERIFY(m.fake.sound.events.empty());
        QCOMPARE(m.fake.display.calls, QStringList{"restore"});
        // This path saves but does not end the program.
        QCOMPARE(m.programEnds, 0);
    }

    void coinDroppedDuringTheYieldIsKept() {
        MachineFixture m;
        m.z().record.bank = 10;
        // The hook clears itself first, so the coin is dropped on the first yield only.
        m.fake.pacer.onYield = [&] {
            m.fake.pacer.onYield = nullptr;
            m.z().coinsin_MouseDown();
            m.z().tmrcoins_Timer();
            m.z().tmrcoins_Timer();
        };
        m.z().close();
        // 10 in the bank plus the 25 from the coin dropped during the yield; the same 25 shows in
        // amountinvested.
        QCOMPARE(m.fake.store.values["player1/bank"], QString("35"));
        QCOMPARE(m.fake.store.values["player1/amountinvested"], QString("25"));
    }

    // A box that opened at the shutdown's yield would hold the end of the process until somebody answered it.
    void noBoxOpensOnceShutdownHasBegun_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("delete the account") << "delete";
        QTest::newRow("800 by 600 again") << "large screen";
    }
    void noBoxOpensOnceShutdownHasBegun() {
        QFETCH(QString, action);
        MachineFixture m;
        m.useRealMessageBoxes();
        // The screen measures 800 by 600 for the large screen action.
        m.z().measureScreen = [] { return QSize(800, 600); };
        m.z().btnoptions_MouseDown();
        FrmZarnelOptions* options = m.z().frmzarneloptions.get();
        QVERIFY(options && options->isVisible());
        // Any box that did open would be answered No and recorded in shown.
        MessageBoxWatch watch(QMessageBox::No);
        bool clicked = false;
        m.fake.pacer.onYield = [&] {
            // std::exchange returns the old flag, so only the first yield clicks.
            if (std::exchange(clicked, true)) return;
            if (action == "delete")
                options->Btndeletedetails_Click();
            else
                options->cmdlargescreen_Click();
        };
        m.z().close();
        QCOMPARE(watch.shown.size(), 0);
        QCOMPARE(m.programEnds, 1);
    }

    void terminationSignalRunsShutdown() {
        MachineFixture m;
        m.z().record.bank = 77;
        int shutdowns = 0;
        // The handler counts its calls and then runs the real shutdown.
        shutdownOnSignals(&m.z(), [&] {
            ++shutdowns;
            m.z().shutdown();
        });
        std::raise(SIGTERM);
        // QTRY_COMPARE lets the event loop run until the handler has been called.
        QTRY_COMPARE(shutdowns, 1);
        QCOMPARE(m.fake.store.values["player1/bank"], QString("77"));
        QCOMPARE(m.programEnds, 1);
    }
};

QTEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"
