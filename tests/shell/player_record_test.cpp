/*
 * Tests how a PlayerRecord is parsed, loaded and saved. convertStored turns stored text into a 16-
 * or 32-bit number, with round-half-to-even and strict syntax. loadplayer and saveplayer run
 * against an in-memory store and a real INI file. Child processes are killed mid-save, and an
 * inotify watch checks that a save swaps the whole file in. numbered and numberOf give every field
 * one number, so a record mixed from two saves shows up as −1.
 */
#include "shell/player_record.h"
#include "store/settings_store.h"
#include "support/fakes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zrn;

namespace {

// Carries the int32 extremes, a negative bank, and a name with outer blanks, quotes, comma, equals
// sign, semicolon, backslash and non-ASCII letters, all of which must survive the INI format.
PlayerRecord sampleRecord() {
    PlayerRecord record;
    record.howmanyspins = 3;
    record.soundonoff = -1;
    record.machinepay = 2;
    record.winroll = 1;
    record.reelspeed = 8;
    record.amountinvested = 2147483647;
    record.wager = 123456;
    // Written as −2147483647 − 1 because the literal 2147483648 does not fit an int.
    record.total = -2147483647 - 1;
    record.bank = -40;
    record.games = 77;
    record.currentplayer = QStringLiteral("  Zoë, \"Ace\" = Ærø  #1; \\x  ");
    return record;
}

// A failed QCOMPARE returns from this helper only. The calling slot goes on but is already marked
// failed.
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

// Every number n, the name "Player n": a record mixed from two saves shows two numbers.
PlayerRecord numbered(int n) {
    // The 16-bit fields are narrowed, so n must fit int16_t for numberOf to find it again. The
    // tests use small n.
    PlayerRecord record;
    record.howmanyspins = record.soundonoff = record.machinepay = record.winroll = record.reelspeed =
        static_cast<int16_t>(n);
    record.amountinvested = record.wager = record.total = record.bank = record.games = n;
    record.currentplayer = "Player " + QString::number(n);
    return record;
}

// n when the record is numbered(n) throughout, else -1.
int numberOf(const PlayerRecord& record) {
    // bank supplies the candidate n, and every other field is checked against numbered(n). Bank 3
    // with games 2 gives −1.
    const int n = record.bank;
    const PlayerRecord whole = numbered(n);
    const bool same = record.howmanyspins == whole.howmanyspins && record.soundonoff == whole.soundonoff &&
                      record.machinepay == whole.machinepay && record.winroll == whole.winroll &&
                      record.reelspeed == whole.reelspeed && record.amountinvested == n &&
                      record.wager == n && record.total == n && record.games == n &&
                      record.currentplayer == whole.currentplayer;
    return same ? n : -1;
}

// Account 1 as a store that has never seen the file reads it (this process's store cache is not involved).
int recordInFile(const QString& path, int check) {
    // QFile::copy fails when the target exists, so each check needs its own number. −2 means the
    // copy failed.
    const QString copy = path + ".check" + QString::number(check);
    if (!QFile::copy(path, copy)) return -2;
    IniSettingsStore store(copy);
    PlayerRecord record;
    loadplayer(store, 1, record);
    return numberOf(record);
}

// A store file with account 1 as numbered(0) and other entries of about the given size, which every whole
// rewrite of the file reads and writes.
bool writeStore(const QString& path, qsizetype bytes) {
    // Account 1 holds numbered(0) as text. About 108-byte filler lines follow until the size is
    // reached, so 512 KiB needs roughly 4,800 of them, making a save long enough for kills to land
    // inside it.
    QByteArray text = "[player1]\n";
    const PlayerRecord zero = numbered(0);
    for (const char* key : {"howmanyspins", "soundonoff", "machinepay", "winroll", "reelspeed",
                            "amountinvested", "wager", "total", "bank", "games"})
        text += QByteArray(key) + "=0\n";
    // numbered(0) is named "Player 0", so loadplayer reads this back as numbered(0).
    text += "currentplayer=" + zero.currentplayer.toUtf8() + "\n[other]\n";
    for (int key = 0; text.size() < bytes; ++key)
        text += "key" + QByteArray::number(key) + "=" + QByteArray(100, 'v') + "\n";
    QFile file(path);
    return file.open(QFile::WriteOnly) && file.write(text) == text.size();
}

// A child process saves numbered(n) as account 1; it is killed after the given time from the moment its store
// is open, or (with no time) left to finish. Returns how long the child ran from that moment.
std::chrono::microseconds saveInChild(const QString& path, int n,
                                      std::optional<std::chrono::microseconds> kill) {
    // The child writes one byte once its store is open, and the parent starts its clock on that
    // byte. With no kill time, the returned span is the length of a whole save.
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        IniSettingsStore store(path);
        const char byte = 1;
        // _exit ends the forked copy without running atexit handlers or static destructors.
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        saveplayer(store, "1", numbered(n));
        ::_exit(0);
    }
    char byte = 0;
    // If the byte never comes, no kill is sent and the parent only reaps the child.
    const bool started = ::read(ready[0], &byte, 1) == 1;
    QElapsedTimer clock;
    clock.start();
    if (started && kill) {
        std::this_thread::sleep_for(*kill);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    return std::chrono::microseconds(clock.nsecsElapsed() / 1000);
}

} // namespace

class PlayerRecordTest : public QObject {
    Q_OBJECT
private slots:
    // 99 is the starting value, and an expected 99 means the text is rejected and the value kept.
    // Halves go to even: 2.5→2, 3.5→4, −3.5→−4. 32767.5 would round to 32768 and is refused.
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
        // Read as a double, this would be exactly 2.5 and round to 2. Expecting 3 means the digits
        // past the half must be weighed. Likewise the next row must give 3, not 4.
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
        // Blanks and tabs may surround the number. A sign needs digits right after it, a point
        // needs digits on both sides, and no exponents, hex, grouping or non-ASCII digits are
        // allowed.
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
            // The return must be true exactly when the value changed, so no row may expect a real
            // 99.
            QCOMPARE(convertStored(text, var), expected != 99);
            QCOMPARE(qint64(var), expected);
        } else {
            int32_t var = 99;
            QCOMPARE(convertStored(text, var), expected != 99);
            QCOMPARE(qint64(var), expected);
        }
    }

    // An empty store leaves every number as it was but empties the name.
    void loadFromEmptyStoreKeepsNumbersAndClearsName() {
        test::MemoryStore store;
        PlayerRecord record = sampleRecord();
        loadplayer(store, 1, record);
        PlayerRecord expected = sampleRecord();
        expected.currentplayer.clear();
        compareRecords(record, expected);
    }

    // Eleven writes under "player4/", in field order, with total printed as −2147483648.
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

    // Only exact slot text is taken: no padding, leading zero or prefix, and 0 and 7 fall outside.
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
            // Flushed inside the scope, so the copy below reads what the save wrote.
            store.flush();
        }
        const QString copy = dir.filePath("copy.conf");
        QVERIFY(QFile::copy(path, copy));
        IniSettingsStore store(copy);
        PlayerRecord loaded;
        loadplayer(store, 4, loaded);
        compareRecords(loaded, sampleRecord());

        PlayerRecord other;
        // Account 3 was never saved, so it loads as a default record.
        loadplayer(store, 3, other);
        compareRecords(other, PlayerRecord{});
    }

    // Kills spread over the whole length of a save, each on the record the one before left: the file always
    // holds the old record or the new one, whole.
    void killDuringASaveLeavesTheOldOrTheNewRecord() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeStore(path, 512 * 1024));
        // An uninterrupted save measures a save's length and makes account 1 numbered(1).
        const auto length = saveInChild(path, 1, std::nullopt);
        QCOMPARE(recordInFile(path, 0), 1);
        constexpr int kills = 20;
        int current = 1;
        for (int k = 0; k < kills; ++k) {
            const int next = current + 1;
            // Kill times are length·k/18: k=0 kills right at open, k=18 at the measured length,
            // k=19 slightly past it. current then follows what was found, so each save writes a
            // new number.
            saveInChild(path, next, length * k / (kills - 2));
            const int found = recordInFile(path, k + 1);
            QVERIFY2(found == current || found == next,
                     qPrintable(QString("kill %1: a mixed record after saving %2 over %3")
                                    .arg(k)
                                    .arg(next)
                                    .arg(current)));
            current = found;
        }
    }

    // A save replaces the whole file in one rename and never writes into it; an unchanged record writes
    // nothing.
    void saveReplacesTheFileOnce_data() {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("replaced");
        QTest::newRow("changed record") << 2 << 1;
        QTest::newRow("same record") << 1 << 0;
    }
    void saveReplacesTheFileOnce() {
        QFETCH(int, saved);
        QFETCH(int, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        IniSettingsStore store(path);
        saveplayer(store, "1", numbered(1));
        // The first save came before the watch, so only the second save's events are read, without
        // blocking.
        const int watch = ::inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(),
                                    IN_MODIFY | IN_MOVED_TO | IN_CREATE) >= 0);
        saveplayer(store, "1", numbered(saved));

        int renamedOver = 0;
        int writtenInto = 0;
        // The buffer is aligned for the inotify_event cast. Each event takes its header plus len
        // name bytes.
        alignas(inotify_event) char events[16 * 1024];
        const ssize_t size = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && QByteArray(event->name) == "zrn.conf") {
                // A rename onto zrn.conf, or its creation, counts as one replacement. A changed
                // record gives 1, an unchanged one 0, and no write into the file is allowed in
                // either case.
                if (event->mask & (IN_MOVED_TO | IN_CREATE)) ++renamedOver;
                if (event->mask & IN_MODIFY) ++writtenInto;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        ::close(watch);
        QCOMPARE(renamedOver, replaced);
        QCOMPARE(writtenInto, 0);
        QCOMPARE(recordInFile(path, 0), saved);
    }
};

// No QApplication is created, as only files, processes and stores are used.
QTEST_APPLESS_MAIN(PlayerRecordTest)
#include "player_record_test.moc"
