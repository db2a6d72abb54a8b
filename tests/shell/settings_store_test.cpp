/*
 * Exercises IniSettingsStore against real files in temporary folders: values that must survive a
 * write and a fresh read, settings and lock files of every odd kind, and saves that fail. The
 * helpers build file contents, list a folder to prove that nothing changed, lower the effective
 * user when the test runs as root, start a child process that stands behind a lock, and build a
 * lock file from the bytes a real QLockFile writes. Cases that rest on permissions call
 * Unprivileged::drop() before making their files, and ::alarm ends any case whose open or save
 * could block for good.
 */
#include "shell/settings_store.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace zrn;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the open succeeds and every byte is written; a short write counts as a
    // failure.
    return file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that can't be opened reads as empty, the same as an empty file.
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray garbage() {
    // The explicit length keeps the embedded zero byte and all the bytes after it, which a plain C
    // string would cut off.
    QByteArray bytes("[player1\n\xff\xfe\x00\x01 =\n[[]]\n=\n\"\\x\n@Variant(\\0\\0)\nbank\n", 48);
    // A fixed 4096-byte tail follows, the same on every run, so the parser also meets binary data
    // after the INI-like head.
    for (int i = 0; i < 4096; ++i)
        bytes += char(i * 7919 % 256);
    return bytes;
}

QByteArray huge() {
    // Each line is a section header, a key with a 200-character value and a line of 300 equals
    // signs; it is repeated until the file reaches at least 8 MiB.
    QByteArray line = "[section]\nkey=" + QByteArray(200, 'v') + "\n" + QByteArray(300, '=') + "\n";
    QByteArray bytes;
    while (bytes.size() < 8 * 1024 * 1024)
        bytes += line;
    return bytes;
}

// Every name under a folder with its size and time of change.
QStringList listing(const QString& folder) {
    QStringList entries;
    // Hidden and system entries and subfolders are included, so a lock file, a FIFO or a link made
    // anywhere under the folder shows up.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Size and modification time in milliseconds are part of each entry, so a file that is
        // rewritten or touched under the same name still changes the listing.
        entries << info.filePath() + " " + QString::number(info.size()) + " " +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorting makes two listings equal whatever order the iterator walks in.
    entries.sort();
    return entries;
}

// Root passes every permission check, so a case that rests on permissions runs as the user "nobody" when
// the test runs as root: the effective ids, which the checks use, change for the case and change back after
// it. Files of the case must be made after drop(), so that they belong to that user.
class Unprivileged {
public:
    Unprivileged() = default;
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    ~Unprivileged() {
        // Nothing to restore when drop() was never called or returned before it changed anything.
        if (!dropped) return;
        // The uid goes back first, since only with an effective uid of 0 may the gid and the
        // supplementary groups be set back; a failure aborts because the rest of the run would
        // keep the wrong ids.
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups.size(), groups.data()) != 0)
            std::abort();
        // A change of ids makes the process undumpable, which would keep the leak checker out of it.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    bool drop() {
        // Not root: permission checks already apply, so nothing is changed and drop() succeeds.
        if (::geteuid() != 0) return true;
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) return false;
        // getgroups(0, nullptr) returns the number of supplementary groups, which sizes the buffer
        // that the second call fills; the destructor sets these groups back.
        groups.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        if (::getgroups(static_cast<int>(groups.size()), groups.data()) < 0) return false;
        // Set before any id changes, so the destructor restores even if one of them fails part
        // way.
        dropped = true;
        // Groups and gid are changed while still root, because after seteuid to nobody neither
        // change would be allowed; the final check confirms that the effective uid is no longer 0.
        return ::setgroups(0, nullptr) == 0 && ::setegid(nobody->pw_gid) == 0 &&
               ::seteuid(nobody->pw_uid) == 0 && ::geteuid() != 0;
    }

private:
    bool dropped = false;
    std::vector<gid_t> groups;
};

// A process started for a case, ended with it.
class Child {
public:
    explicit Child(const char* program, const char* argument = nullptr) {
        char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
        // On failure pid stays -1, which the destructor skips and the caller's pid > 0 check
        // reports.
        if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) pid = -1;
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        // Also true after reap(), so a reaped process is neither killed nor waited for again.
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // Waits for the process to end; its number then names no process.
    void reap() {
        ::waitpid(pid, nullptr, 0);
        // The old number is kept in ended so that a lock file can name a process that no longer
        // runs.
        ended = pid;
        pid = -1;
    }
    pid_t pid = -1;
    pid_t ended = -1;
};

// The lock file that a running program would leave, as the INI writer's lock writes it: the process's
// number and program name, then the lines that name this machine.
QByteArray lockOf(pid_t pid, const QString& program, const QString& folder) {
    // A real QLockFile is taken on a file of its own in the same folder, so that its bytes supply
    // the lines that name this machine.
    const QString own = folder + "/own.lock";
    QLockFile lock(own);
    if (!lock.tryLock()) return {};
    const QByteArray bytes = readFile(own);
    lock.unlock();
    // The real lock's first two lines, its pid and program name, are replaced: mid() keeps
    // everything from the second line break on, and the given pid and the file name of the
    // program's canonical path go in front.
    return QByteArray::number(pid) + "\n" +
           QFileInfo(QFileInfo(program).canonicalFilePath()).fileName().toUtf8() +
           bytes.mid(bytes.indexOf('\n', bytes.indexOf('\n') + 1));
}

} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void valueRoundTripsThroughFile_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks around") << QStringLiteral("  two  blanks  ");
        QTest::newRow("only a blank") << QStringLiteral(" ");
        QTest::newRow("comma") << QStringLiteral("Smith, John");
        QTest::newRow("only a comma") << QStringLiteral(",");
        QTest::newRow("quotes") << QStringLiteral("\"quoted\" and \"");
        QTest::newRow("INI signs") << QStringLiteral("a=b; c # d [e]");
        QTest::newRow("backslashes") << QStringLiteral("\\ a\\,b \\\" end\\");
        QTest::newRow("at signs") << QStringLiteral("@Variant(x) @@");
        QTest::newRow("tab and line break") << QStringLiteral("a\tb\nc");
        QTest::newRow("non-ASCII") << QStringLiteral("Zoë Ærø 名前 🦓");
        QTest::newRow("escape look-alike") << QStringLiteral("%U00e9 \\x41");
    }
    void valueRoundTripsThroughFile() {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        {
            // Scoped so that the first store is destroyed before the file is copied.
            IniSettingsStore store(path);
            QVERIFY(store.save("player1", "currentplayer", value));
            QCOMPARE(store.get("player1", "currentplayer"), value);
        }
        // The copy is read by a fresh store, so the value must come back from the text on disk and
        // not from a session.
        const QString copy = dir.filePath("copy.conf");
        QVERIFY(QFile::copy(path, copy));
        IniSettingsStore store(copy);
        QCOMPARE(store.get("player1", "currentplayer"), value);
    }

    void firstSaveCreatesMissingFolders() {
        QTemporaryDir dir;
        // Neither config nor config/zrn exists yet in the new temporary folder.
        const QString path = dir.filePath("config/zrn/zrn.conf");
        IniSettingsStore store(path);
        QVERIFY(store.save("notice", "autoplay", "-1"));
        // Matched as raw text, so the check also shows the key and value are written on one line
        // with no quoting.
        QVERIFY(readFile(path).contains("autoplay=-1"));
    }

    void defaultFileFollowsXdgConfigHome() {
        QTemporaryDir dir;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const QString path = IniSettingsStore::defaultPath();
        // Put back at once so that later cases see the value that was there before.
        qputenv("XDG_CONFIG_HOME", before);
        QCOMPARE(path, dir.path() + "/zrn/zrn.conf");
    }

    void badFileReadsEmpty_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("writable");
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("empty") << "empty" << true;
        QTest::newRow("garbage") << "garbage" << true;
        QTest::newRow("huge") << "huge" << true;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a link to a FIFO") << "link to fifo" << false;
        QTest::newRow("no read permission") << "unreadable" << false; // the INI writer opens it read-write
    }
    void badFileReadsEmpty() {
        QFETCH(QString, kind);
        QFETCH(bool, writable);
        Unprivileged user;
        // Only the permission case needs a user other than root, and drop() must come before the
        // folder and the file are made.
        if (kind == "unreadable") QVERIFY(user.drop());
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        if (kind == "empty") QVERIFY(writeFile(path, {}));
        if (kind == "garbage") QVERIFY(writeFile(path, garbage()));
        if (kind == "huge") QVERIFY(writeFile(path, huge()));
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("zrn.conf"));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "link to fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
            QVERIFY(QFile::link(dir.filePath("pipe"), path));
        }
        if (kind == "unreadable") {
            QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
            // Only WriteOwner is left, so the owner can no longer read the file.
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        }

        ::alarm(20); // an open of a FIFO would wait for good: end the test instead
        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString());
        QCOMPARE(store.writable(), writable);
        // For every kind the save reaches the session even when the file refuses it; writable only
        // decides what save() returns.
        QCOMPARE(store.save("player1", "bank", "250"), writable);
        QCOMPARE(store.get("player1", "bank"), QString("250"));
        // The flush stays inside the alarm's window as well.
        store.flush();
        ::alarm(0);
    }

    // writable() answers what a save would do, and asking creates, opens for writing or changes nothing.
    void writableIsAskedWithoutChangingAnything_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("writable");
        QTest::newRow("a file") << "file" << true;
        QTest::newRow("missing folders") << "missing folders" << true;
        QTest::newRow("a link to a file") << "link" << true;
        QTest::newRow("a dangling link into a folder") << "dangling link" << true;
        QTest::newRow("a dangling link into nowhere") << "link into nowhere" << false;
        QTest::newRow("a file in place of the folder") << "file for folder" << false;
        QTest::newRow("a read-only file") << "read-only file" << false;
        QTest::newRow("a read-only folder") << "read-only folder" << false;
    }
    void writableIsAskedWithoutChangingAnything() {
        QFETCH(QString, kind);
        QFETCH(bool, writable);
        Unprivileged user;
        if (kind.startsWith("read-only")) QVERIFY(user.drop());
        QTemporaryDir dir;
        const QString folder = dir.filePath("zrn");
        QString path = folder + "/zrn.conf";
        // Every kind starts from one real file in zrn/ and an empty elsewhere/ folder, then
        // changes the path or what is at it.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        const QString elsewhere = dir.filePath("elsewhere/zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        // The folders of the new path don't exist yet; the file made above stays where it is.
        if (kind == "missing folders") path = dir.filePath("new/zrn/zrn.conf");
        // The file moves to elsewhere/ so that the link made below points at a real file.
        if (kind == "link") QVERIFY(QFile::rename(path, elsewhere));
        if (kind.contains("link")) {
            QFile::remove(path);
            // A dangling link points into elsewhere/, which exists but holds no file; a link into
            // nowhere points into gone/, which doesn't exist, and that case expects the store to
            // be unwritable.
            const QString target = kind == "link into nowhere" ? dir.filePath("gone/zrn.conf") : elsewhere;
            QVERIFY(QFile::link(target, path));
        }
        // zrn/zrn.conf is a regular file, so no folder of that name can be made for the path.
        if (kind == "file for folder") path = folder + "/zrn.conf/zrn.conf";
        if (kind == "read-only file") QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (kind == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        IniSettingsStore store(path);
        // Listed after the constructor, so the comparison covers only what writable() does.
        const QStringList before = listing(dir.path());
        QCOMPARE(store.writable(), writable);
        QCOMPARE(listing(dir.path()), before);
        QCOMPARE(store.save("player1", "games", "3"), writable);
        // A save through a link keeps the link in place instead of replacing it with a plain file.
        if (kind.contains("link")) QVERIFY(QFileInfo(path).isSymLink());
        // The folder gets write permission back so that QTemporaryDir can remove it; the read-only
        // file case passes through here too.
        if (kind.startsWith("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The file keeps what it had; the session reads back what it saved, in every section.
    void failedSaveKeepsTheSessionNotTheFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << "read-only folder";
        QTest::newRow("folder gone") << "folder gone"; // and a plain file in its place
        QTest::newRow("lock is a folder") << "lock folder";
    }
    void failedSaveKeepsTheSessionNotTheFile() {
        QFETCH(QString, kind);
        Unprivileged user;
        if (kind == "read-only folder") QVERIFY(user.drop());
        QTemporaryDir dir;
        const QString folder = dir.filePath("zrn");
        QString path = folder + "/zrn.conf";
        QVERIFY(QDir().mkpath(folder));
        const QByteArray content = "[player1]\nbank=5\n[player2]\nbank=9\n";
        QVERIFY(writeFile(path, content));

        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString("5"));
        if (kind == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (kind == "folder gone") {
            QVERIFY(QDir().rename(folder, dir.filePath("moved")));
            // A plain file at the folder's old path means the save can't even make the folder
            // again.
            QVERIFY(writeFile(folder, "not a folder"));
        }
        // A folder stands where the lock file would be made.
        if (kind == "lock folder") QVERIFY(QDir().mkdir(path + ".lock"));

        // Each save below fails, yet each value still reaches the session.
        QVERIFY(!store.saveSection("player1", {{"bank", "7"}, {"games", "3"}}));
        QVERIFY(!store.save("player2", "bank", "12"));
        QVERIFY(!store.save("player1", "bank", "8"));
        // The last save to player1/bank wins with 8, games keeps 3 from the section save, player2
        // keeps 12, and a section never touched still reads empty.
        QCOMPARE(store.get("player1", "bank"), QString("8"));
        QCOMPARE(store.get("player1", "games"), QString("3"));
        QCOMPARE(store.get("player2", "bank"), QString("12"));
        QCOMPARE(store.get("player3", "bank"), QString());
        if (kind == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // After the move the original file lives under moved/; in every kind its bytes are exactly
        // those written at the start.
        QCOMPARE(readFile(kind == "folder gone" ? dir.filePath("moved/zrn.conf") : path), content);
    }

    // The lock file beside the store never holds a save up for more than a second. One the INI writer
    // could never take makes the store unwritable; one left over is cleared; one held by another running
    // process is waited for, a second at most.
    void lockNeverHoldsASaveUp_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved"); // else not written, and not writable at all unless held
        QTest::newRow("none") << "none" << true;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a dangling link") << "link" << false;
        QTest::newRow("an empty file") << "empty" << true;
        QTest::newRow("garbage") << "garbage" << true;
        QTest::newRow("unreadable") << "unreadable" << true;
        QTest::newRow("of a process that is gone") << "gone" << true;
        QTest::newRow("held by a running process") << "held" << false;
        QTest::newRow("of this process's number") << "own" << true; // left by an earlier process
    }
    void lockNeverHoldsASaveUp() {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        Unprivileged user;
        if (kind == "unreadable") QVERIFY(user.drop());
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        const QByteArray content = "[player1]\nbank=5\n";
        QVERIFY(writeFile(path, content));
        // The program matters only for held, where sleep 30 keeps the lock's process alive;
        // /bin/true ignores the argument and ends at once.
        const char* program = kind == "held" ? "/bin/sleep" : "/bin/true";
        Child process(program, "30");
        QVERIFY(process.pid > 0);
        // Reaped so that its number no longer names a running process, which leaves its lock
        // stale.
        if (kind == "gone") process.reap();
        if (kind == "folder") QVERIFY(QDir().mkdir(lock));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        if (kind == "link") QVERIFY(QFile::link(dir.filePath("nowhere"), lock));
        if (kind == "empty" || kind == "unreadable") QVERIFY(writeFile(lock, {}));
        // No permission bits at all; drop() above makes sure the owner really cannot read the
        // file.
        if (kind == "unreadable") QVERIFY(QFile::setPermissions(lock, {}));
        if (kind == "garbage") QVERIFY(writeFile(lock, garbage()));
        if (kind == "gone") QVERIFY(writeFile(lock, lockOf(process.ended, program, dir.path())));
        if (kind == "held") QVERIFY(writeFile(lock, lockOf(process.pid, program, dir.path())));
        // /proc/self/exe resolves to this test's own binary, so both the pid and the program name
        // in the lock match this process.
        if (kind == "own") QVERIFY(writeFile(lock, lockOf(::getpid(), "/proc/self/exe", dir.path())));

        ::alarm(20); // a save that waits in the lock for good ends the test instead
        IniSettingsStore store(path);
        // A held lock still counts as writable; only its save gives up.
        QCOMPARE(store.writable(), saved || kind == "held");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(store.save("player1", "bank", "7"), saved);
        // Under 2000 ms even for held, where the save waits a second at most.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        store.flush();
        ::alarm(0);
        // The session keeps 7 whether or not the file took it.
        QCOMPARE(store.get("player1", "bank"), QString("7"));
        QCOMPARE(readFile(path), saved ? QByteArray("[player1]\nbank=7\n") : content);
        // isSymLink is checked as well, because exists() follows a dangling link and reports
        // false; a lock must remain exactly when the save failed.
        QCOMPARE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink(), !saved);
    }
};

QTEST_APPLESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
