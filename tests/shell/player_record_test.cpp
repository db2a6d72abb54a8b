#include "shell/player_record.h"
#include "shell/settings_store.h"
#include "support/fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zrn;

namespace {

PlayerRecord sampleRecord() {
    PlayerRecord record;
    record.howmanyspins = 3;
    record.soundonoff = -1;
    record.machinepay = 2;
    record.winroll = 1;
    record.reelspeed = 8;
    record.amountinvested = 2147483647;
    record.wager = 123456;
    record.total = -2147483647 - 1;
    record.bank = -40;
    record.games = 77;
    record.currentplayer = QStringLiteral("  Zoë, \"Ace\" = Ærø  #1; \\x  ");
    return record;
}

void compareRecords(const PlayerRecord& actual, const PlayerRecord& expected) {
    QCOMPARE(actual.howmanyspins, expected.howmanyspins);
    QCOMPARE(actual.soundonoff, expected.soundonoff);
    QCOMPARE(actual.machinepay, expected.machinepay);
    QCOMPARE(actual.winroll, expected.winroll);
    QCOMPARE(actual.reelspeed, expected.reelspeed);
    QCOMPARE(actual.amountinvested, expected.amountinvested);
    QCOMPARE(actual.wager, expected.wager);
    QCOMPARE(actual.total, expected.total);
    QCOMPARE(actual.bank, expected.bank);
    QCOMPARE(actual.games, expected.games);
    QCOMPARE(actual.currentplayer, expected.currentplayer);
}

} // namespace

class PlayerRecordTest : public QObject {
    Q_OBJECT
private slots:
    void convertsStoredText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bits");
        QTest::addColumn<qint64>("expected"); // 99 is the value before: kept
        auto row = [](const char* name, const QString& text, int bits, qint64 expected) {
            QTest::newRow(name) << text << bits << expected;
        };
        row("sound 1 is a plain number", "1", 16, 1);
        row("sound on", "-1", 16, -1);
        row("16-bit too large", "70000", 16, 99);
        row("word", "fast", 16, 99);
        row("half down to even", "2.5", 16, 2);
        row("half up to even", "3.5", 16, 4);
        row("12.5", "12.5", 16, 12);
        row("13.5", "13.5", 16, 14);
        row("negative half to even", "-2.5", 16, -2);
        row("negative half away", "-3.5", 16, -4);
        row("just above half", "2.5000000000000000000001", 16, 3);
        row("just below half", "3.4999999999999999999999", 16, 3);
        row("half of zero", "-0.5", 16, 0);
        row("fraction with trailing zeros", "007.50", 16, 8);
        row("16-bit max", "32767", 16, 32767);
        row("16-bit max plus one", "32768", 16, 99);
        row("16-bit min", "-32768", 16, -32768);
        row("rounds past 16-bit max", "32767.5", 16, 99);
        row("negative", "-40", 32, -40);
        row("32-bit max", "2147483647", 32, 2147483647);
        row("32-bit max plus one", "2147483648", 32, 99);
        row("32-bit min", "-2147483648", 32, -2147483648LL);
        row("32-bit min minus one", "-2147483649", 32, 99);
        row("rounds past 32-bit max", "2147483647.5", 32, 99);
        row("leading zeros", "0000000000000000000000012", 32, 12);
        row("huge", "999999999999999999999999999999999999", 32, 99);
        row("minus zero", "-0", 32, 0);
        row("blanks around", "  7 ", 32, 7);
        row("tabs around", "\t7\t", 32, 7);
        row("plus sign", "+5", 32, 5);
        row("empty", "", 32, 99);
        row("only blanks", "   ", 32, 99);
        row("exponent", "1e3", 32, 99);
        row("hex", "0x10", 32, 99);
        row("grouping", "1,000", 32, 99);
        row("no whole part", ".5", 32, 99);
        row("no fraction digits", "5.", 32, 99);
        row("two signs", "--1", 32, 99);
        row("sign apart", "- 5", 32, 99);
        row("only a sign", "-", 32, 99);
        row("inner blank", "5 5", 32, 99);
        row("two points", "1.2.3", 32, 99);
        row("no-break space", QStringLiteral("\u00a05"), 32, 99);
        row("other digits", QStringLiteral("\u0665"), 32, 99);
    }
    void convertsStoredText() {
        QFETCH(QString, text);
        QFETCH(int, bits);
        QFETCH(qint64, expected);
        if (bits == 16) {
            int16_t var = 99;
            QCOMPARE(convertStored(text, var), expected != 99);
            QCOMPARE(qint64(var), expected);
        } else {
            int32_t var = 99;
            QCOMPARE(convertStored(text, var), expected != 99);
            QCOMPARE(qint64(var), expected);
        }
    }

    void loadFromEmptyStoreKeepsNumbersAndClearsName() {
        test::MemoryStore store;
        PlayerRecord record = sampleRecord();
        loadplayer(store, 1, record);
        PlayerRecord expected = sampleRecord();
        expected.currentplayer.clear();
        compareRecords(record, expected);
    }

    void saveWritesElevenEntriesInRecordOrder() {
        test::MemoryStore store;
        saveplayer(store, QStringLiteral("4"), sampleRecord());
        const QStringList expected = {
            "player4/howmanyspins=3",
            "player4/soundonoff=-1",
            "player4/machinepay=2",
            "player4/winroll=1",
            "player4/reelspeed=8",
            "player4/amountinvested=2147483647",
            "player4/wager=123456",
            "player4/total=-2147483648",
            "player4/bank=-40",
            "player4/games=77",
            "player4/currentplayer=" + sampleRecord().currentplayer,
        };
        QCOMPARE(store.writes, expected);
    }

    void saveUnderUnknownSlotWritesNothing_data() {
        QTest::addColumn<QString>("slot");
        QTest::newRow("empty") << QString();
        for (const char* slot : {"0", "7", "04", " 4", "4 ", "player4"})
            QTest::newRow(slot) << QString::fromLatin1(slot);
    }
    void saveUnderUnknownSlotWritesNothing() {
        QFETCH(QString, slot);
        test::MemoryStore store;
        saveplayer(store, slot, sampleRecord());
        QVERIFY(store.writes.isEmpty());
    }

    // Through the real file: the copy is read by a store that has never seen the values in memory.
    void recordRoundTripsThroughSettingsFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("zrn.conf");
        {
            IniSettingsStore store(path);
            saveplayer(store, QStringLiteral("4"), sampleRecord());
            store.flush();
        }
        const QString copy = dir.filePath("copy.conf");
        QVERIFY(QFile::copy(path, copy));
        IniSettingsStore store(copy);
        PlayerRecord loaded;
        loadplayer(store, 4, loaded);
        compareRecords(loaded, sampleRecord());

        PlayerRecord other;
        loadplayer(store, 3, other);
        compareRecords(other, PlayerRecord{});
    }
};

QTEST_APPLESS_MAIN(PlayerRecordTest)
#include "player_record_test.moc"
