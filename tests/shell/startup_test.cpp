// Start-up against a fresh or hand-filled store, and the helpers every meter uses.
#include "machine_fixture.h"

#include <QMessageBox>
#include <QtTest>

using namespace zrn;
using namespace zrn::test;

// Slots that build MachineFixture(false) fill the fake store first and then call Form_Load
// themselves; the others take the fixture as it comes.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void emptyStoreGivesAnIdleMachine() {
        MachineFixture m;
        Zarnel& z = m.z();
        // The title is the label, seven spaces, then the account's stored name untrimmed, so an
        // empty store leaves only the trailing spaces.
        QCOMPARE(z.windowTitle(), QString("Current Player       "));
        QCOMPARE(z.PANELBANK->text(), QString("0"));
        QCOMPARE(z.Lblcredit->text(), QString("$ 0"));
        // With an empty store the record falls back to machinepay 5 and reelspeed 1.
        QCOMPARE(z.record.machinepay, int16_t(5));
        QCOMPARE(z.record.reelspeed, int16_t(1));
        QCOMPARE(z.record.winroll, int16_t(0));
        QCOMPARE(z.currentslot, QString("1"));
        QCOMPARE(z.lines, int16_t(25));
        QCOMPARE(z.betperline, int16_t(1));
        QCOMPARE(z.autopause, int16_t(0));
        QCOMPARE(z.spinwin, 0);
        QVERIFY(m.fake.sound.events.empty()); // sound is off: no welcome
        QVERIFY(z.pos() == QPoint(0, 0));
        QVERIFY(z.tmrshowbuttons.isActive());
        // Of the timers listed here and tmrshowbuttons, only tmrshowbuttons runs once start-up is
        // done.
        for (QTimer* t : {&z.tmrtick, &z.tmrautospin, &z.Timerrespin, &z.Timerwincounter, &z.timerwild,
                          &z.Timer4, &z.Timerscatters, &z.tmrlineflash, &z.tmrcoins})
            QVERIFY(!t->isActive());
        QVERIFY(z.keyPreview);
    }

    void allTagsLitAndDisabled() {
        MachineFixture m;
        Zarnel& z = m.z();
        // Tags 1 to 25 show their own line picture and tag 26 borrows picture 1; cacheKey equality
        // means the same pixmap data, not just equal pixels.
        for (int k = 1; k <= 25; ++k) {
            QCOMPARE(z.lin[k]->picture().cacheKey(), z.linepics[k].cacheKey());
            QVERIFY(!z.lin[k]->isEnabled());
        }
        QCOMPARE(z.lin[26]->picture().cacheKey(), z.linepics[1].cacheKey());
        QVERIFY(!z.lin[26]->isEnabled());
        QVERIFY(!z.lin[1]->picture().isNull());
    }

    void storedValuesAfterLoad_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        // A stored machinepay of 0 is replaced by 5; reelspeed at 0 or below, or text that parses
        // as no number, comes out as 1.
        QTest::newRow("machinepay 0 becomes 5") << "machinepay"
                                                << "0" << 5;
        QTest::newRow("machinepay 2 stays") << "machinepay"
                                            << "2" << 2;
        QTest::newRow("machinepay 1 stays") << "machinepay"
                                            << "1" << 1;
        QTest::newRow("reelspeed 0 becomes 1") << "reelspeed"
                                               << "0" << 1;
        QTest::newRow("reelspeed -3 becomes 1") << "reelspeed"
                                                << "-3" << 1;
        QTest::newRow("reelspeed 7 stays") << "reelspeed"
                                           << "7" << 7;
        QTest::newRow("reelspeed garbage keeps 1") << "reelspeed"
                                                   << "fast" << 1;
    }
    void storedValuesAfterLoad() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        MachineFixture m(false);
        m.fake.store.values["player1/" + key] = stored;
        m.z().Form_Load();
        // Only two keys appear in the data, so anything other than machinepay reads reelspeed.
        const int actual = key == "machinepay" ? m.z().record.machinepay : m.z().record.reelspeed;
        QCOMPARE(actual, expected);
    }

    void welcomeOnlyWhenSoundIsExactlyOn() {
        for (const QString& stored : {QString("1"), QString("0"), QString("-1")}) {
            MachineFixture m(false);
            m.fake.store.values["player1/soundonoff"] = stored;
            m.z().Form_Load();
            // Only the stored value -1 counts as sound on and plays the welcome sound 101; 1 and 0
            // both leave it silent.
            QCOMPARE(m.soundsPlayed(), stored == "-1" ? QList<int>{101} : QList<int>{});
        }
    }

    // Every sound is handed over to be prepared at start-up, whatever the sound setting, so that no play
    // decodes; the bank's own buffers, not copies.
    void allSoundsPreparedAtStartup() {
        MachineFixture m;
        const QList<QByteArray>& prepared = m.fake.sound.prepared;
        // 101 to 126 less the missing 118 gives 25 sounds.
        QCOMPARE(prepared.size(), 25);
        for (int n = 101; n <= 126; ++n) {
            if (n == 118) continue;
            // Pointer equality proves the prepared buffer shares the bank's storage; a deep copy
            // would sit at another address.
            const char* buffer = m.z().soundbank.sound(n).constData();
            QVERIFY2(std::any_of(prepared.begin(), prepared.end(),
                                 [&](const QByteArray& w) { return w.constData() == buffer; }),
                     qPrintable(QString::number(n)));
        }
    }

    void creditMeters_data() {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("dollars");
        // The panel shows the raw credit count and the dollar label shows it divided by 100 with
        // trailing zeros dropped: 1250 gives 12.5, 7 gives 0.07, 100 gives 1, and the largest
        // 32-bit count gives 21474836.47.
        QTest::newRow("1250") << "1250"
                              << "1250"
                              << "$ 12.5";
        QTest::newRow("7") << "7"
                           << "7"
                           << "$ 0.07";
        QTest::newRow("100") << "100"
                             << "100"
                             << "$ 1";
        QTest::newRow("-40") << "-40"
                             << "-40"
                             << "$ -0.4";
        QTest::newRow("max") << "2147483647"
                             << "2147483647"
                             << "$ 21474836.47";
    }
    void creditMeters() {
        QFETCH(QString, bank);
        QFETCH(QString, credits);
        QFETCH(QString, dollars);
        MachineFixture m(false);
        m.fake.store.values["player1/bank"] = bank;
        m.z().Form_Load();
        QCOMPARE(m.z().PANELBANK->text(), credits);
        QCOMPARE(m.z().Lblcredit->text(), dollars);
    }

    void alwaysStartsWithAccountOne() {
        MachineFixture m(false);
        // Slot 3 holds its own name and bank, but start-up reads slot 1 and keeps the name's inner
        // and outer spaces.
        m.fake.store.values["player1/currentplayer"] = "  Ann  B ";
        m.fake.store.values["player1/bank"] = "300";
        m.fake.store.values["player3/currentplayer"] = "Carl";
        m.fake.store.values["player3/bank"] = "900";
        m.z().Form_Load();
        QCOMPARE(m.z().windowTitle(), QString("Current Player         Ann  B "));
        QCOMPARE(m.z().record.bank, 300);
    }

    // Told once, as start-up's last step: the box's event loop is a yield, and by then the machine is idle.
    void unwritableStoreIsToldOnceWhenStartUpIsDone() {
        for (const bool writable : {true, false}) {
            MachineFixture m(false);
            m.fake.store.values["player1/bank"] = "300";
            m.fake.store.failWrites = !writable;
            QString machineAtMessage;
            // Captures the machine's state at the moment the box would show, to prove start-up
            // finished first.
            m.z().informPlayer = [&m, &machineAtMessage](const QString& title, const QString& text) {
                m.messages << title + "|" + text;
                machineAtMessage = m.z().windowTitle() + "|" + m.z().PANELBANK->text() + "|" +
                                   QString::number(m.z().lines) + "|" + QString::number(m.z().betperline);
            };
            m.z().Form_Load();
            m.z().shutdown();
            // Each case runs one shutdown, so the program ends exactly once whether or not writes
            // fail.
            QCOMPARE(m.programEnds, 1);
            if (writable) {
                QVERIFY(m.messages.isEmpty());
                continue;
            }
            QCOMPARE(m.messages.size(), 1);
            QVERIFY(m.messages[0].startsWith("Quandor_Zarnel|"));
            QVERIFY(m.messages[0].contains(m.fake.store.path));
            // Empty name, bank 300, 25 lines and bet 1 are the finished start-up state.
            QCOMPARE(machineAtMessage, QString("Current Player       |300|25|1"));
        }
    }

    // What the player reads: the real message box, its title and the file, shown as it is named.
    void unwritableStoreMessageBoxNamesTheFile() {
        FakePlatform fake;
        fake.store.failWrites = true;
        // A path holding markup: shown as plain text, the tags appear literally instead of turning
        // the name bold.
        fake.store.path = "/home/<b>ann</b>/.config/zrn/zrn.conf";
        Zarnel z(fake.platform());
        QString title;
        QString text;
        Qt::TextFormat format = Qt::RichText;
        QTimer poll;
        // Form_Load blocks in the box's own event loop, so a timer polls for the modal box, reads
        // it and accepts it to let Form_Load return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            box->accept();
        });
        poll.start(10);
        z.Form_Load();
        QCOMPARE(title, QString("Quandor_Zarnel"));
        // The path must stand on a line of its own inside the message.
        QVERIFY2(text.contains("\n" + fake.store.path + "\n"), qPrintable(text));
        QCOMPARE(format, Qt::PlainText);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
