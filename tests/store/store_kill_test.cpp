// A copy of the machine can be killed at any moment of a save. Whatever call of the save it dies before, the
// file reads whole, as before the save or as after it, the next save of another copy goes through at once,
// and what the killed save left beside the file goes with a later save.
#include "store/settings_store.h"
#include "store/store_file.h"

#include "launched_program.h"
#include "store_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zrn;
using zrn::test::callName;
using zrn::test::linesOfAGoneProcess;
using zrn::test::makeOlder;
using zrn::test::namesIn;
using zrn::test::qtReading;
using zrn::test::readFile;
using zrn::test::writeFile;

namespace {

using Record = QMap<QString, QString>; // "section/key" to value

const QList<StoreEntry> kSaved = {{"bank", "2500"}, {"currentplayer", "Bo, the 2nd"}};

// The same keys as a store that opens the file now sees them.
Record storeRecord(const QString& path, const Record& keys) {
    IniSettingsStore store(path);
    Record record;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const qsizetype slash = it.key().indexOf('/');
        record.insert(it.key(), store.get(it.key().left(slash), it.key().mid(slash + 1)));
    }
    return record;
}

// Replaces the store's calls by ones that report each call, a letter on `report`, before they make it, and
// that end the process with SIGKILL in place of call number `killAt` (none when 0). Without `links`, every
// link fails as on a file system that has none. The real calls come back after.
class KillAtCall {
public:
    KillAtCall(int position, int pipe, bool links = true)
        : real(storeCalls()), killAt(position), report(pipe) {
        StoreCalls& calls = storeCalls();
        calls.open = [this](auto... a) {
            reach('o');
            return real.open(a...);
        };
        calls.read = [this](auto... a) {
            reach('r');
            return real.read(a...);
        };
        calls.write = [this](auto... a) {
            reach('w');
            return real.write(a...);
        };
        calls.fsync = [this](auto... a) {
            reach('f');
            return real.fsync(a...);
        };
        calls.close = [this](auto... a) {
            reach('c');
            return real.close(a...);
        };
        calls.rename = [this](auto... a) {
            reach('n');
            return real.rename(a...);
        };
        calls.link = [this, links](auto... a) {
            reach('l');
            if (links) return real.link(a...);
            errno = EPERM;
            return -1;
        };
        calls.flock = [this](auto... a) {
            reach('k');
            return real.flock(a...);
        };
        calls.fchmod = [this](auto... a) {
            reach('m');
            return real.fchmod(a...);
        };
        calls.fchown = [this](auto... a) {
            reach('h');
            return real.fchown(a...);
        };
        calls.unlink = [this](auto... a) {
            reach('u');
            return real.unlink(a...);
        };
    }
    KillAtCall(const KillAtCall&) = delete;
    KillAtCall& operator=(const KillAtCall&) = delete;
    ~KillAtCall() { storeCalls() = real; }

private:
    void reach(char call) {
        if (::write(report, &call, 1) != 1) ::_exit(3);
        if (++count == killAt) ::raise(SIGKILL);
    }
    const StoreCalls real;
    const int killAt;
    const int report;
    int count = 0;
};

// A save in a child process, killed in place of call number `killAt`: its wait status once it ended, and the
// calls it reached, the last one the one it was killed in place of.
struct KilledSave {
    KilledSave(const QByteArray& contents, const QByteArray& lock, int killAt, bool links);
    void waitEnd();

    QTemporaryDir dir;
    const QString path = dir.filePath("zrn.conf");
    const int position;
    pid_t child = -1;
    int report = -1;
    int status = -1;
    QByteArray calls;
};

// The child only saves, then leaves without running anything of the parent's.
KilledSave::KilledSave(const QByteArray& contents, const QByteArray& lock, int killAt, bool links)
    : position(killAt) {
    int pipe[2];
    if (!writeFile(path, contents) || (!lock.isEmpty() && !writeFile(path + ".lock", lock)) ||
        ::pipe2(pipe, O_CLOEXEC) != 0)
        return;
    child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        int code = 1;
        {
            IniSettingsStore store(path);
            const KillAtCall kill(killAt, pipe[1], links);
            code = store.saveSection("player2", kSaved) ? 0 : 2;
        }
        ::_exit(code);
    }
    ::close(pipe[1]);
    report = pipe[0];
}

void KilledSave::waitEnd() {
    char buffer[256];
    for (ssize_t n; report >= 0 && (n = ::read(report, buffer, sizeof buffer)) != 0;) {
        if (n > 0) calls.append(buffer, n);
        if (n < 0 && errno != EINTR) break;
    }
    if (report >= 0) ::close(report);
    if (child <= 0 || ::waitpid(child, &status, 0) != child) status = -1;
}

} // namespace

class StoreKillTest : public QObject {
    Q_OBJECT
private slots:
    // For each call a save makes, a child process saves and is killed in place of that call; the positions
    // run until a save reaches its end. After each kill: (1) the file reads as the old record or the new one,
    // to the byte, to the library's reader and to a new store, the new one once the rename was made; (2) a
    // store of another process saves at once, without waiting on the killed one's lock; (3) once everything
    // beside the file is older than any save takes, one more save leaves only the file.
    // Without links the lock is made by an exclusive open, its flock and lines after: a kill in between
    // leaves a lock that nobody holds, empty or not, which the next save clears at once.
    void killAtAnyCallLeavesAUsableStore_data() {
        QTest::addColumn<bool>("staleLock");
        QTest::addColumn<bool>("links");
        QTest::newRow("no lock") << false << true;
        QTest::newRow("over a lock of a process that is gone")
            << true << true; // clears it under its second lock
        QTest::newRow("no links, no lock") << false << false;
        QTest::newRow("no links, over a lock of a process that is gone") << true << false;
    }
    void killAtAnyCallLeavesAUsableStore() {
        QFETCH(bool, staleLock);
        QFETCH(bool, links);
        const QByteArray before = test::sixAccountStore(100);
        const QByteArray staleLines = staleLock ? linesOfAGoneProcess() : QByteArray();
        QVERIFY(!staleLock || !staleLines.isEmpty());

        QTemporaryDir reference;
        const QString referencePath = reference.filePath("zrn.conf");
        QVERIFY(writeFile(referencePath, before));
        const Record oldRecord = qtReading(referencePath);
        QCOMPARE(oldRecord.size(), 6 * 12 + 1);
        int pipe[2];
        QCOMPARE(::pipe2(pipe, O_CLOEXEC | O_NONBLOCK), 0);
        {
            IniSettingsStore store(referencePath);
            const KillAtCall count(0, pipe[1], links);
            QVERIFY(store.saveSection("player2", kSaved));
        }
        char reached[256];
        const ssize_t callCount = ::read(pipe[0], reached, sizeof reached);
        ::close(pipe[0]);
        ::close(pipe[1]);
        QVERIFY(callCount > 0);
        const QByteArray after = readFile(referencePath);
        Record newRecord = oldRecord;
        newRecord["player2/bank"] = "2500";
        newRecord["player2/currentplayer"] = "Bo, the 2nd";
        QCOMPARE(qtReading(referencePath), newRecord);

        QStringList positions;
        QStringList failures;
        bool finished = false;
        // A fork of a large process is slow, so the children save side by side, as many as the save above
        // made calls, and one more that reaches the end.
        const int sideBySide = int(callCount) + 1;
        for (int first = 1; !finished && first <= 100; first += sideBySide) {
            std::vector<std::unique_ptr<KilledSave>> batch;
            for (int k = first; k < first + sideBySide; ++k)
                batch.push_back(std::make_unique<KilledSave>(before, staleLines, k, links));
            for (const auto& save : batch)
                save->waitEnd();
            for (const auto& save : batch) {
                if (finished) break;
                const int k = save->position;
                const QString path = save->path;
                const QByteArray calls = save->calls;
                const bool killed = WIFSIGNALED(save->status) && WTERMSIG(save->status) == SIGKILL;
                finished = WIFEXITED(save->status) && WEXITSTATUS(save->status) == 0 && calls.size() < k;
                QVERIFY2((killed && calls.size() == k) || finished,
                         qPrintable(QString("position %1: status %2 after %3 calls")
                                        .arg(k)
                                        .arg(save->status)
                                        .arg(calls.size())));
                const QString where =
                    finished ? "after the save" : QString("%1 (%2)").arg(k).arg(callName(calls.back()));
                if (killed) positions << callName(calls.back());
                const auto fail = [&](const QString& what) { failures << where + ": " + what; };

                const bool renamed = calls.left(killed ? k - 1 : k).contains('n');
                const QByteArray bytes = readFile(path);
                if (bytes != before && bytes != after)
                    fail("the file is neither the old one nor the new one");
                if (bytes != (renamed ? after : before))
                    fail(renamed ? "the rename was lost" : "the file changed before its rename");
                const Record expected = renamed ? newRecord : oldRecord;
                if (qtReading(path) != expected) fail("the library's reader reads another record");
                if (storeRecord(path, expected) != expected) fail("a new store reads another record");

                QElapsedTimer clock;
                clock.start();
                const bool saved = IniSettingsStore(path).save("player1", "bank", "1500");
                const qint64 took = clock.elapsed();
                if (!saved) fail(QString("the next save failed, after %1 ms").arg(took));
                if (took >= 500) fail(QString("the next save took %1 ms").arg(took));
                Record savedRecord = expected;
                savedRecord["player1/bank"] = "1500";
                if (saved && qtReading(path) != savedRecord) fail("the next save wrote another record");
                if (QFileInfo::exists(path + ".lock")) fail("a lock stays after the next save");

                for (const QString& name : namesIn(save->dir.path()))
                    if (name != "zrn.conf" && !makeOlder(save->dir.filePath(name), 120))
                        fail("cannot age " + name);
                if (!IniSettingsStore(path).save("player3", "bank", "3500"))
                    fail("a save after the ageing failed");
                const QStringList left = namesIn(save->dir.path());
                if (left != QStringList{"zrn.conf"}) fail("left for good: " + left.join(' '));
            }
        }
        QVERIFY2(finished, "no save reached its end");
        qInfo("%lld kill positions: %s", qlonglong(positions.size()), qPrintable(positions.join(' ')));
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join('\n')));
        const QSet<QString> killedAt(positions.cbegin(), positions.cend());
        for (const char* kind : {"link", "flock", "write", "fsync", "close", "rename"})
            QVERIFY2(killedAt.contains(kind), qPrintable(QString("no kill in place of a ") + kind));
    }

    // A new file beside the store may belong to a save of another copy that is still running: a save removes
    // only the ones older than any save takes, and only names a save makes.
    void aSaveKeepsNewFilesAndOtherNames() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, test::sixAccountStore(10)));
        const QStringList fresh = {"zrn.conf.zrn-save-Ab12Cd", "zrn.conf.lock.zrn-save-Xy98Zw",
                                   "zrn.conf.lock.rmlock.zrn-save-Qq11Rr"};
        const QStringList others = {"zrn.conf.bak", "zrn.conf.Ab12Cd7", "zrn.conf.Ab-2Cd", "zrn.confAb12Cd",
                                    "other.conf.Ab12Cd"};
        for (const QString& name : fresh + others)
            QVERIFY(writeFile(dir.filePath(name), "left\n"));
        for (const QString& name : others)
            QVERIFY(makeOlder(dir.filePath(name), 120));
        // New is anything younger than a minute, not only what was made within the save's own second.
        QVERIFY(makeOlder(dir.filePath(fresh[0]), 50));
        QVERIFY(makeOlder(dir.filePath(fresh[1]), 5));
        const QStringList before = namesIn(dir.path());

        QVERIFY(IniSettingsStore(path).save("player1", "bank", "1500"));
        QCOMPARE(namesIn(dir.path()), before);
    }

    // Beside the record a person keeps copies under names of their own: a save removes none of them, however
    // old, only the files the store made itself and left when a process ended, once they are old.
    void aSaveRemovesOnlyWhatItMade_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        for (const char* copy :
             {"zrn.conf.backup", "zrn.conf.Backup", "zrn.conf.before", "zrn.conf.2026v1", "zrn.conf.Ab12Cd",
              "zrn.conf.lock.backup", "zrn.conf.lock.Xy98Zw", "zrn.conf.lock.rmlock.Qq11Rr", "zrn.conf.bak",
              "zrn.conf.zrn-save-Ab12Cd7", "zrn.conf.zrn-save-Ab-2Cd", "other.conf.zrn-save-Ab12Cd",
              // as long as the store's own names, but not of their form
              "zrn.conf.zrn-copy-Ab12Cd", "zrn.cong.zrn-save-Ab12Cd", "zrn.conf.lock.zrn-copy-Xy98Zw"})
            QTest::newRow(copy) << QString(copy) << false;
        for (const char* own : {"zrn.conf.zrn-save-Ab12Cd", "zrn.conf.lock.zrn-save-Xy98Zw",
                                "zrn.conf.lock.rmlock.zrn-save-Qq11Rr", "zrn.conf.lock.rmlock"})
            QTest::newRow(own) << QString(own) << true;
    }
    void aSaveRemovesOnlyWhatItMade() {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, test::sixAccountStore(10)));
        const QByteArray kept = "a copy the player keeps\n";
        QVERIFY(writeFile(dir.filePath(name), kept));
        QVERIFY(makeOlder(dir.filePath(name), 120));

        QVERIFY(IniSettingsStore(path).save("player1", "bank", "1500"));
        QCOMPARE(QFileInfo::exists(dir.filePath(name)), !removed);
        if (!removed) QCOMPARE(readFile(dir.filePath(name)), kept);
    }
};

QTEST_APPLESS_MAIN(StoreKillTest)
#include "store_kill_test.moc"
