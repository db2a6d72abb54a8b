#include "store/settings_store.h"

#include "store/store_file.h"
#include "store/store_lock.h"

#include "launched_program.h"
#include "store_faults.h"
#include "store_files.h"
#include "unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

using namespace zrn;
using zrn::test::kFlockedLine;
using zrn::test::linesOf;
using zrn::test::makeOlder;
using zrn::test::qtReading;
using zrn::test::ReadFault;
using zrn::test::readFile;
using zrn::test::Unprivileged;
using zrn::test::writeFile;

namespace {

QByteArray garbage() {
    QByteArray bytes("[player1\n\xff\xfe\x00\x01 =\n[[]]\n=\n\"\\x\n@Variant(\\0\\0)\nbank\n", 48);
    for (int i = 0; i < 4096; ++i)
        bytes += char(i * 7919 % 256);
    return bytes;
}

QByteArray huge() {
    QByteArray line = "[section]\nkey=" + QByteArray(200, 'v') + "\n" + QByteArray(300, '=') + "\n";
    QByteArray bytes;
    while (bytes.size() < 8 * 1024 * 1024)
        bytes += line;
    return bytes;
}

// Every name under a folder with its size and time of change (a folder's own time only if asked: a file made
// and removed in it changes that).
QStringList listing(const QString& folder, bool folderTimes = true) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const bool timed = folderTimes || !info.isDir() || info.isSymLink();
        entries << info.filePath() + " " + QString::number(info.size()) + " " +
                       (timed ? QString::number(info.lastModified().toMSecsSinceEpoch()) : QString());
    }
    entries.sort();
    return entries;
}

// A process started for a case, ended with it.
class Child {
public:
    Child() = default; // for a fork of the test's own
    explicit Child(const char* program, const char* argument = nullptr) {
        char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
        if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) pid = -1;
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // Waits for the process to end without reaping it: its number names a zombie until the case ends.
    bool becomeZombie() {
        siginfo_t info{};
        return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) == 0;
    }
    // Waits for the process to end; its number then names no process.
    void reap() {
        ::waitpid(pid, nullptr, 0);
        ended = pid;
        pid = -1;
    }
    pid_t pid = -1;
    pid_t ended = -1;
};

// The lock file that a running program would leave, as the INI writer's lock writes it: the process's
// number and program name, then the lines that name this machine.
QByteArray lockOf(pid_t pid, const QString& program, const QString& folder) {
    const QString own = folder + "/own.lock";
    QLockFile lock(own);
    if (!lock.tryLock()) return {};
    const QByteArray bytes = readFile(own);
    lock.unlock();
    return QByteArray::number(pid) + "\n" +
           QFileInfo(QFileInfo(program).canonicalFilePath()).fileName().toUtf8() +
           bytes.mid(bytes.indexOf('\n', bytes.indexOf('\n') + 1));
}

// Whether the file open at `fd` is the one at `path` now.
bool isFileAt(int fd, const QString& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// How many descriptors this process has open.
int openDescriptors() {
    return int(
        QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// An exclusive flock on the file, held as a running copy of the machine holds its lock, for as long as the
// object lives.
class HeldFlock {
public:
    HeldFlock() = default;
    explicit HeldFlock(const QString& path) { hold(path); }
    HeldFlock(const HeldFlock&) = delete;
    HeldFlock& operator=(const HeldFlock&) = delete;
    ~HeldFlock() {
        if (fd >= 0) ::close(fd);
    }
    bool hold(const QString& path) {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }

private:
    int fd = -1;
};

// While it lives, no file of this process grows past the given size: a write past it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        previous = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, previous);
    }

private:
    rlimit old{};
    sighandler_t previous = nullptr;
};

// Takes the lock for a few milliseconds at a time, as a running copy of the machine would, and frees it only
// if it is still its own. Returns how often it was not.
int holdLockRepeatedly(const QString& path, std::chrono::seconds during) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray content =
        QByteArray::number(::getpid()) + "\n" +
        QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).fileName().toUtf8() + "\n" +
        QSysInfo::machineHostName().toUtf8() + "\n";
    int broken = 0;
    const auto until = std::chrono::steady_clock::now() + during;
    while (std::chrono::steady_clock::now() < until) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) { // held by the store: a spin here would take the store's time on a loaded machine
            ::usleep(500);
            continue;
        }
        // Seen before it is flocked, the file may be cleared as left over in between: then it is not held.
        struct stat made {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &made) != 0 ||
            ::stat(name.constData(), &named) != 0 || made.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        if (::write(fd, content.constData(), content.size()) != content.size()) ++broken;
        ::usleep(3000);
        struct stat mine {};
        struct stat there {};
        if (::fstat(fd, &mine) == 0 && ::stat(name.constData(), &there) == 0 && mine.st_ino == there.st_ino)
            ::unlink(name.constData());
        else
            ++broken;
        ::close(fd);
        ::usleep(1000); // free for a moment between two of its saves, as a copy of the machine is
    }
    return std::min(broken, 100);
}

// As /proc tells it; -1 when it cannot be read.
long effectiveUser(pid_t pid) {
    QFile status("/proc/" + QString::number(pid) + "/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Uid:")) return line.mid(4).simplified().split(' ').value(1).toLong();
    return -1;
}

// A process of another user: as root, a sleep run as "nobody"; else any process of another user there is.
class OtherUsersProcess {
public:
    OtherUsersProcess() {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) return;
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0)
                    ::execl("/bin/sleep", "sleep", "30", nullptr);
                ::_exit(127);
            }
            own = child;
            for (int i = 0; i < 500 && effectiveUser(child) != nobody->pw_uid; ++i)
                ::usleep(10 * 1000);
            pid = child;
            return;
        }
        const QStringList numbers = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& number : numbers) {
            struct stat info {};
            if (number.toInt() > 0 && ::stat(QFile::encodeName("/proc/" + number).constData(), &info) == 0 &&
                info.st_uid != ::geteuid()) {
                pid = number.toInt();
                return;
            }
        }
    }
    OtherUsersProcess(const OtherUsersProcess&) = delete;
    OtherUsersProcess& operator=(const OtherUsersProcess&) = delete;
    ~OtherUsersProcess() {
        if (own <= 0) return;
        ::kill(own, SIGKILL);
        ::waitpid(own, nullptr, 0);
    }
    pid_t pid = -1;

private:
    pid_t own = -1;
};

// Exit codes of the namespace's processes, beside 0 (saved) and 1 (not saved). Only a refused unshare means
// there are no namespaces here; any later step that fails fails the case.
constexpr int kNoNamespace = 90;
constexpr int kNotHidden = 91;
constexpr int kNoProc = 92;    // the namespace's own /proc could not be mounted
constexpr int kNoProcess = 93; // a process of the namespace could not be made

// In a child of the test: a mount and process namespace with a proc of its own that hides every process from
// other users (hidepid=2); in it a process of root, whose number a lock left by "nobody" names, and a save
// made as "nobody". Exits with 0 when the save was written.
[[noreturn]] void saveBesideAHiddenProcess(const QString& path, const passwd& nobody) {
    if (::unshare(CLONE_NEWNS | CLONE_NEWPID) != 0)
        ::_exit(errno == EPERM || errno == EINVAL ? kNoNamespace : 1);
    const pid_t init = ::fork(); // the first process of the new namespace
    if (init != 0) {
        int status = 0;
        ::_exit(init > 0 && ::waitpid(init, &status, 0) == init && WIFEXITED(status) ? WEXITSTATUS(status)
                                                                                     : kNoProcess);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, "hidepid=2") != 0)
        ::_exit(kNoProc);
    const pid_t rootProcess = ::fork();
    if (rootProcess < 0) ::_exit(kNoProcess);
    if (rootProcess == 0) {
        ::pause();
        ::_exit(0);
    }
    const QByteArray lock = QFile::encodeName(path + ".lock");
    if (!writeFile(lock, QByteArray::number(rootProcess) + "\nsleep\n" +
                             QSysInfo::machineHostName().toUtf8() + "\n") ||
        ::chown(lock.constData(), nobody.pw_uid, nobody.pw_gid) != 0)
        ::_exit(96);
    const pid_t saver = ::fork();
    if (saver < 0) ::_exit(kNoProcess);
    if (saver == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody.pw_gid) != 0 || ::setuid(nobody.pw_uid) != 0)
            ::_exit(98);
        if (QFile::exists("/proc/" + QString::number(rootProcess) + "/status")) ::_exit(kNotHidden);
        ::_exit(IniSettingsStore(path).save("player1", "bank", "7") ? 0 : 1);
    }
    int status = 0;
    ::waitpid(saver, &status, 0);
    ::kill(rootProcess, SIGKILL);
    ::waitpid(rootProcess, nullptr, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 97);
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
            IniSettingsStore store(path);
            QVERIFY(store.save("player1", "currentplayer", value));
            QCOMPARE(store.get("player1", "currentplayer"), value);
        }
        const QString copy = dir.filePath("copy.conf");
        QVERIFY(QFile::copy(path, copy));
        IniSettingsStore store(copy);
        QCOMPARE(store.get("player1", "currentplayer"), value);
    }

    void firstSaveCreatesMissingFolders() {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/zrn/zrn.conf");
        IniSettingsStore store(path);
        QVERIFY(store.save("notice", "autoplay", "-1"));
        QVERIFY(readFile(path).contains("autoplay=-1"));
    }

    void defaultFileFollowsXdgConfigHome() {
        QTemporaryDir dir;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const QString path = IniSettingsStore::defaultPath();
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
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        }

        ::alarm(20); // an open of a FIFO would wait for good: end the test instead
        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString());
        QCOMPARE(store.writable(), writable);
        QCOMPARE(store.save("player1", "bank", "250"), writable);
        QCOMPARE(store.get("player1", "bank"), QString("250"));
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
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        const QString elsewhere = dir.filePath("elsewhere/zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        if (kind == "missing folders") path = dir.filePath("new/zrn/zrn.conf");
        if (kind == "link") QVERIFY(QFile::rename(path, elsewhere));
        if (kind.contains("link")) {
            QFile::remove(path);
            const QString target = kind == "link into nowhere" ? dir.filePath("gone/zrn.conf") : elsewhere;
            QVERIFY(QFile::link(target, path));
        }
        if (kind == "file for folder") path = folder + "/zrn.conf/zrn.conf";
        if (kind == "read-only file") QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (kind == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        IniSettingsStore store(path);
        const QStringList before = listing(dir.path(), false);
        QCOMPARE(store.writable(), writable);
        QCOMPARE(listing(dir.path(), false), before); // a lock made to try the folder is removed at once
        QCOMPARE(store.save("player1", "games", "3"), writable);
        if (kind.contains("link")) QVERIFY(QFileInfo(path).isSymLink());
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
            QVERIFY(writeFile(folder, "not a folder"));
        }
        if (kind == "lock folder") QVERIFY(QDir().mkdir(path + ".lock"));

        QVERIFY(!store.saveSection("player1", {{"bank", "7"}, {"games", "3"}}));
        QVERIFY(!store.save("player2", "bank", "12"));
        QVERIFY(!store.save("player1", "bank", "8"));
        QCOMPARE(store.get("player1", "bank"), QString("8"));
        QCOMPARE(store.get("player1", "games"), QString("3"));
        QCOMPARE(store.get("player2", "bank"), QString("12"));
        QCOMPARE(store.get("player3", "bank"), QString());
        if (kind == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(readFile(kind == "folder gone" ? dir.filePath("moved/zrn.conf") : path), content);
    }

    // A file whose tail runs on over the line break (an open quote, a backslash at the end) would swallow a
    // section appended after it. A save either splices its lines in and they read back, or writes the file
    // whole from what it reads as; either way Qt's reader finds every saved value, and every other value it
    // read before.
    void aDamagedTailNeverSwallowsASave_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("section"); // the one the tail is in
        QTest::addColumn<bool>("spliced");    // the file's own bytes stay, with the new lines after them
        QTest::newRow("an open quote in the last value")
            << QByteArray("[player2]\ncurrentplayer=\"Smith, J\n") << "player2" << false;
        QTest::newRow("a quoted name cut mid-way")
            << QByteArray("[player2]\ncurrentplayer=\"Smi") << "player2" << false;
        QTest::newRow("a last line ending in a backslash")
            << QByteArray("[player2]\ncurrentplayer=Smith\\") << "player2" << false;
        QTest::newRow("a last line continued")
            << QByteArray("[player2]\ncurrentplayer=Smith\\\n") << "player2" << false;
        QTest::newRow("a header ending in a backslash") << QByteArray("[player4]\\") << "player4" << false;
        QTest::newRow("a comment with an open quote") << QByteArray("; said \"hello\n") << "player5" << true;
    }
    void aDamagedTailNeverSwallowsASave() {
        QFETCH(QByteArray, tail);
        QFETCH(QString, section);
        QFETCH(bool, spliced);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QByteArray before = "[player1]\nbank=100\ngames=3\n\n[player3]\nbank=300\n" + tail;
        QVERIFY(writeFile(path, before));
        const QMap<QString, QString> readBefore = qtReading(path);
        const QList<StoreEntry> added{{"games", "7"}, {"wager", "3"}};
        const QList<StoreEntry> saved{{"bank", "2500"}, {"currentplayer", "Bo, the 2nd"}, {"games", "7"}};

        QVERIFY(IniSettingsStore(path).saveSection(section, added));
        QVERIFY(IniSettingsStore(path).saveSection("player5", saved));
        QVERIFY(IniSettingsStore(path).save("notice", "autoplay", "-1"));

        QCOMPARE(readFile(path).startsWith(before), spliced);
        const QMap<QString, QString> readAfter = qtReading(path);
        IniSettingsStore fresh(path);
        for (const auto& [name, entries] :
             {std::pair(section, added), std::pair(QString("player5"), saved)}) {
            for (const StoreEntry& entry : entries) {
                QCOMPARE(readAfter.value(name + "/" + entry.key), entry.value);
                QCOMPARE(fresh.get(name, entry.key), entry.value);
            }
        }
        QCOMPARE(readAfter.value("notice/autoplay"), QString("-1"));
        for (auto it = readBefore.cbegin(); it != readBefore.cend(); ++it)
            QCOMPARE(readAfter.value(it.key()), it.value());
    }

    // A store file that is there but cannot be opened or read whole is never an empty file. When the first
    // read fails, the session may have loaded empty records, so nothing is written over the file and the
    // store reports itself unwritable; when a save's own read fails, that save fails; when a later read
    // fails, what was read last stays. The file keeps every byte, and the session reads back what it saved.
    void aFailedReadIsNeverAnEmptyFile_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("error"); // of a failing open
        QTest::addColumn<QString>("when");
        const QList<std::tuple<const char*, ReadFault, int>> faults{
            {"open fails with EIO", ReadFault::openFails, EIO},
            {"open fails with EACCES", ReadFault::openFails, EACCES},
            {"open fails with ENOSPC", ReadFault::openFails, ENOSPC},
            {"read fails after a part", ReadFault::readFails, EIO},
            {"read ends short", ReadFault::readsShort, EIO},
        };
        for (const char* when : {"first read", "inside a save", "a later read"})
            for (const auto& [name, fault, error] : faults)
                QTest::newRow(qPrintable(QString(name) + ", " + when))
                    << int(fault) << error << QString(when);
    }
    void aFailedReadIsNeverAnEmptyFile() {
        QFETCH(int, fault);
        QFETCH(int, error);
        QFETCH(QString, when);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QByteArray before = test::sixAccountStore(100);
        QVERIFY(writeFile(path, before));
        test::StoreFaults faults(path);
        IniSettingsStore store(path);
        if (when == "first read") {
            faults.failReads(ReadFault(fault), 1, error);
            QCOMPARE(store.get("player1", "bank"), QString());
            QVERIFY(!store.writable());
        } else {
            QCOMPARE(store.get("player3", "bank"), QString("3000"));
            faults.failReads(ReadFault(fault), -1, error);
        }
        if (when == "a later read") {
            // Another copy of the machine replaces the file; this store cannot read the new one.
            QVERIFY(
                writeFile(dir.filePath("replaced"), QByteArray(before).replace("bank=3000", "bank=3333")));
            QVERIFY(::rename(QFile::encodeName(dir.filePath("replaced")).constData(),
                             QFile::encodeName(path).constData()) == 0);
            QCOMPARE(store.get("player3", "bank"), QString("3000"));
            QCOMPARE(store.get("player2", "bank"), QString("2000"));
        }
        const QByteArray unsaved = readFile(path);
        QVERIFY(!store.saveSection("player1", {{"bank", "5025"}, {"games", "0"}}));
        QVERIFY(!store.save("notice", "autoplay", "-1"));
        QCOMPARE(readFile(path), unsaved);
        QCOMPARE(store.get("player1", "bank"), QString("5025"));
        QCOMPARE(store.get("notice", "autoplay"), QString("-1"));

        faults.failReads(ReadFault::none);
        if (when == "first read") {
            QVERIFY(
                !store.save("player1", "bank", "5030")); // still nothing known of the file it would change
            QCOMPARE(readFile(path), before);
        } else {
            QVERIFY(store.save("player1", "bank", "5030"));
            QSettings file(path, QSettings::IniFormat);
            QCOMPARE(file.value("player1/bank").toString(), QString("5030"));
            QCOMPARE(file.value("player1/games").toString(), QString("0"));
            QCOMPARE(file.value("notice/autoplay").toString(), QString("-1"));
            QCOMPARE(file.value("player2/bank").toString(), QString("2000"));
            QCOMPARE(file.value("player6/currentplayer").toString(), QString("Player 6"));
        }
    }

    // A step of the replace that fails, whatever the library said before it: the save fails, the file keeps
    // every byte and nothing is left beside it. A replaced file keeps the permissions the record had.
    void aFailedStepOfTheReplaceChangesNothing_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("sync of the new file") << "sync";
        QTest::newRow("close of the new file") << "close";
    }
    void aFailedStepOfTheReplaceChangesNothing() {
        QFETCH(QString, step);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QByteArray before = test::sixAccountStore(100);
        QVERIFY(writeFile(path, before));
        const QStringList listed = listing(dir.path());
        IniSettingsStore store(path);
        {
            test::StoreFaults faults(path);
            faults.failSyncOfNewFile = step == "sync";
            faults.failCloseOfNewFile = step == "close";
            QVERIFY(!store.save("player1", "bank", "7"));
        }
        QCOMPARE(readFile(path), before);
        QCOMPARE(listing(dir.path()), listed);
        QCOMPARE(store.get("player1", "bank"), QString("7"));
    }
    void aPrivateRecordStaysPrivate() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const mode_t mask = ::umask(022);
        const bool saved = IniSettingsStore(path).save("player1", "bank", "7");
        ::umask(mask);
        QVERIFY(saved);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
    }

    // A copy of the machine run as root on a player's settings leaves the record the player's, as private as
    // it was, so that the player's own copy still reads it and saves into it.
    void aRecordSavedByRootStaysThePlayers() {
        if (::geteuid() != 0) QSKIP("a record of another user is saved as root");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        QCOMPARE(::chown(name.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        QCOMPARE(::chmod(name.constData(), 0600), 0);
        QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);

        QVERIFY(IniSettingsStore(path).save("player1", "bank", "7"));
        struct stat info {};
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(info.st_uid, nobody->pw_uid);
        QCOMPARE(info.st_gid, nobody->pw_gid);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        Unprivileged player;
        QVERIFY(player.drop());
        IniSettingsStore own(path);
        QCOMPARE(own.get("player1", "bank"), QString("7"));
        QVERIFY(own.save("player1", "bank", "8"));
    }

    // The lock file beside the store never holds a save up for more than a second. One that is not a plain
    // file makes the store unwritable. Where the file system gives flocks, a lock is held while its flock is,
    // whatever its lines say. A free flock clears at once a lock marked as flocked by its holder, or one that
    // names no process; an unmarked lock (an older build's, another program's) only when its lines say so
    // too, and one of another host, whose flocks may stay there, only by its age. Where it gives none, the
    // lines decide: one left by a process that is gone, or whose number a process of another program or
    // another user has now, is cleared; one that names a running process is never broken, however old; one
    // that cannot be checked (another host, no process named) is held until it is older than any save can
    // take, and cleared after that. A left-over lock is cleared only under the clearing lock beside it, which
    // is itself cleared by the same rules.
    void lockNeverHoldsASaveUp_data() {
        QTest::addColumn<bool>("flocks"); // the file system gives flocks; "held" locks then hold theirs
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("age");    // of the lock file, in seconds
        QTest::addColumn<bool>("saved"); // else not written, and not writable at all unless a plain file
        QTest::addColumn<QString>("clearing"); // the clearing lock's kind, if there is one
        constexpr int old = 3600;
        const QString none;
        QTest::newRow("none") << false << "none" << 0 << true << none;
        QTest::newRow("a folder") << false << "folder" << 0 << false << none;
        QTest::newRow("a FIFO") << false << "fifo" << 0 << false << none;
        QTest::newRow("a dangling link") << false << "link" << 0 << false << none;
        QTest::newRow("of a process that is gone") << false << "gone" << 0 << true << none;
        QTest::newRow("of this process's number") << false << "own" << 0 << true << none;
        QTest::newRow("of a number now running another program")
            << false << "other program" << 0 << true << none;
        QTest::newRow("of a number now run by another user") << false << "other user" << 0 << true << none;
        QTest::newRow("held by a running process") << false << "held" << 0 << false << none;
        QTest::newRow("held by a stopped process") << false << "stopped" << 0 << false << none;
        QTest::newRow("held by a running process for an hour") << false << "held" << old << false << none;
        QTest::newRow("of another host, new") << false << "other host" << 0 << false << none;
        QTest::newRow("of another host, 10 s") << false << "other host" << 10 << false << none;
        QTest::newRow("of another host, 25 s") << false << "other host" << 25 << false << none;
        QTest::newRow("of another host, old") << false << "other host" << old << true << none;
        QTest::newRow("of another host, in the future") << false << "other host" << -old << true << none;
        QTest::newRow("an empty file, new") << false << "empty" << 0 << false << none;
        QTest::newRow("an empty file, old") << false << "empty" << old << true << none;
        QTest::newRow("garbage, new") << false << "garbage" << 0 << false << none;
        QTest::newRow("garbage, old") << false << "garbage" << old << true << none;
        QTest::newRow("unreadable, new") << false << "unreadable" << 0 << false << none;
        QTest::newRow("unreadable, old") << false << "unreadable" << old << true << none;
        QTest::newRow("left over, clearing left by a process that is gone")
            << false << "gone" << 0 << true << "gone";
        QTest::newRow("left over, clearing of another user's number")
            << false << "gone" << 0 << true << "other user";
        QTest::newRow("left over, being cleared by a running process")
            << false << "gone" << 0 << false << "held";
        QTest::newRow("left over, clearing empty and new") << false << "gone" << 0 << false << "empty";
        QTest::newRow("left over, clearing empty and old") << false << "gone" << 0 << true << "empty old";
        QTest::newRow("of a zombie of this user") << false << "zombie" << 0 << true << none;
        QTest::newRow("left over, clearing lock a folder") << false << "gone" << 0 << false << "folder";
        QTest::newRow("left over, clearing lock a FIFO") << false << "gone" << 0 << false << "fifo";
        QTest::newRow("left over, clearing lock a dangling link") << false << "gone" << 0 << false << "link";
        QTest::newRow("flock: held by a running process") << true << "held" << 0 << false << none;
        QTest::newRow("flock: held for an hour") << true << "held" << old << false << none;
        QTest::newRow("flock: free, its lines name a running process")
            << true << "lines only" << 0 << false << none;
        QTest::newRow("flock: free, three lines of a running process")
            << true << "three lines" << 0 << false << none;
        QTest::newRow("flock: free, marked, its lines name a running process")
            << true << "marked" << 0 << true << none;
        QTest::newRow("flock: free, of a process that is gone") << true << "gone" << 0 << true << none;
        QTest::newRow("flock: free, of another host, new") << true << "other host" << 0 << false << none;
        QTest::newRow("flock: free, marked, of another host, 25 s")
            << true << "marked other host" << 25 << false << none;
        QTest::newRow("flock: free, of another host, old") << true << "other host" << old << true << none;
        QTest::newRow("flock: free, an empty file, new") << true << "empty" << 0 << true << none;
        QTest::newRow("flock: free, garbage, new") << true << "garbage" << 0 << true << none;
        QTest::newRow("flock: unreadable, new") << true << "unreadable" << 0 << false << none;
        QTest::newRow("flock: left over, being cleared") << true << "gone" << 0 << false << "held";
        QTest::newRow("flock: left over, clearing free, empty and new")
            << true << "gone" << 0 << true << "empty";
        QTest::newRow("flock: left over, clearing free, of a running process")
            << true << "gone" << 0 << false << "lines only";
        QTest::newRow("flock: left over, clearing free, marked, of a running process")
            << true << "gone" << 0 << true << "marked";
        QTest::newRow("flock: a folder") << true << "folder" << 0 << false << none;
    }
    void lockNeverHoldsASaveUp() {
        QFETCH(bool, flocks);
        QFETCH(QString, kind);
        QFETCH(int, age);
        QFETCH(bool, saved);
        QFETCH(QString, clearing);
        Unprivileged user;
        if (kind == "unreadable") QVERIFY(user.drop());
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        const QString clearingLock = lock + ".rmlock";
        const QByteArray content = "[player1]\nbank=5\n";
        QVERIFY(writeFile(path, content));
        const bool running = kind == "held" || kind == "stopped" || kind == "other program" ||
                             kind == "lines only" || kind == "three lines" || kind == "marked";
        const char* program = running ? "/bin/sleep" : "/bin/true";
        Child process(program, "30");
        QVERIFY(process.pid > 0);
        Child clearer("/bin/sleep", "30");
        OtherUsersProcess otherUser;
        if (kind == "other user" || clearing == "other user") {
            if (otherUser.pid <= 0) QSKIP("no process of another user to name");
        }
        if (kind == "gone") process.reap();
        if (kind == "zombie") QVERIFY(process.becomeZombie());
        if (kind == "stopped") ::kill(process.pid, SIGSTOP);
        if (kind == "folder") QVERIFY(QDir().mkdir(lock));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        if (kind == "link") QVERIFY(QFile::link(dir.filePath("nowhere"), lock));
        if (kind == "empty" || kind == "unreadable") QVERIFY(writeFile(lock, {}));
        if (kind == "unreadable") QVERIFY(QFile::setPermissions(lock, {}));
        if (kind == "garbage") QVERIFY(writeFile(lock, garbage()));
        if (kind == "gone") QVERIFY(writeFile(lock, lockOf(process.ended, program, dir.path())));
        if (kind == "zombie") QVERIFY(writeFile(lock, lockOf(process.pid, program, dir.path())));
        if (kind == "held" || kind == "stopped" || kind == "lines only")
            QVERIFY(writeFile(lock, lockOf(process.pid, program, dir.path())));
        if (kind == "other program") QVERIFY(writeFile(lock, lockOf(process.pid, "/bin/true", dir.path())));
        if (kind == "other user") QVERIFY(writeFile(lock, lockOf(otherUser.pid, "/bin/sleep", dir.path())));
        if (kind == "own") QVERIFY(writeFile(lock, lockOf(::getpid(), "/proc/self/exe", dir.path())));
        if (kind == "three lines") QVERIFY(writeFile(lock, linesOf(process.pid, "sleep")));
        if (kind == "marked") QVERIFY(writeFile(lock, linesOf(process.pid, "sleep") + kFlockedLine));
        if (kind == "other host") QVERIFY(writeFile(lock, "4242\nzarnel\notherhost\n"));
        if (kind == "marked other host")
            QVERIFY(writeFile(lock, QByteArray("4242\nzarnel\notherhost\n") + kFlockedLine));
        if (age != 0) QVERIFY(makeOlder(lock, age));
        if (clearing == "gone") QVERIFY(writeFile(clearingLock, lockOf(process.ended, program, dir.path())));
        if (clearing == "other user")
            QVERIFY(writeFile(clearingLock, lockOf(otherUser.pid, "/bin/sleep", dir.path())));
        if (clearing == "held" || clearing == "lines only")
            QVERIFY(writeFile(clearingLock, lockOf(clearer.pid, "/bin/sleep", dir.path())));
        if (clearing == "marked")
            QVERIFY(writeFile(clearingLock, linesOf(clearer.pid, "sleep") + kFlockedLine));
        HeldFlock holder;
        if (flocks && kind == "held") QVERIFY(holder.hold(lock));
        HeldFlock clearerHolds;
        if (flocks && clearing == "held") QVERIFY(clearerHolds.hold(clearingLock));
        if (clearing.startsWith("empty")) QVERIFY(writeFile(clearingLock, {}));
        if (clearing == "empty old") QVERIFY(makeOlder(clearingLock, 3600));
        if (clearing == "folder") QVERIFY(QDir().mkdir(clearingLock));
        if (clearing == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(clearingLock).constData(), 0600), 0);
        if (clearing == "link") QVERIFY(QFile::link(dir.filePath("nowhere"), clearingLock));
        const bool plainLock = kind != "none" && kind != "folder" && kind != "fifo" && kind != "link";
        const bool plainClearing = clearing != "folder" && clearing != "fifo" && clearing != "link";
        const QByteArray lockContent = plainLock ? readFile(lock) : QByteArray(); // a FIFO is never opened

        ::alarm(20); // a save that waits in the lock for good ends the test instead
        test::StoreFaults faults(path);
        if (!flocks) faults.flockError = EOPNOTSUPP;
        IniSettingsStore store(path);
        test::DrivenLockClock clock;
        QCOMPARE(store.save("player1", "bank", "7"), saved);
        QVERIFY2(clock.slept.count() <= 1000, qPrintable(QString::number(clock.slept.count()) + " ms"));
        if (saved && clearing.isEmpty()) QCOMPARE(clock.slept.count(), 0); // a left-over lock goes at once
        // Asked after the save, which is the one to clear what is left over: a held lock says nothing.
        QCOMPARE(store.writable(), (plainLock || kind == "none") && plainClearing);
        if (!plainLock && kind != "none") QCOMPARE(store.saveStop()->path, lock);
        if (plainLock && !plainClearing) QCOMPARE(store.saveStop()->path, clearingLock);
        ::alarm(0);
        QCOMPARE(store.get("player1", "bank"), QString("7"));
        QCOMPARE(readFile(path), saved ? QByteArray("[player1]\nbank=7\n") : content);
        QCOMPARE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink(), !saved);
        if (plainLock && !saved) QCOMPARE(readFile(lock), lockContent);
        if (!clearing.isEmpty())
            QCOMPARE(QFileInfo::exists(clearingLock) || QFileInfo(clearingLock).isSymLink(), !saved);
    }

    // Where the flock cannot be asked (an exclusive flock that needs a descriptor open for writing, and the
    // lock cannot be opened so), a free flock proves nothing and neither do the lines alone, which may name
    // a process of another PID namespace: the lock is left over only when its lines and its age both say so.
    // Where the lock can be opened for writing, it is, and its flock asked.
    void aFlockThatCannotBeAskedLeavesItToLinesAndAge_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("saved");
        QTest::newRow("of a process that is gone, new") << "gone" << 0 << false;
        QTest::newRow("of a process that is gone, 25 s") << "gone" << 25 << false;
        QTest::newRow("of a process that is gone, old") << "gone" << 3600 << true;
        QTest::newRow("of a running process, old") << "running" << 3600 << false;
        QTest::newRow("marked, of a process that is gone, new") << "gone, marked" << 0 << false;
        QTest::newRow("asked for writing: held, of a process that is gone, old") << "held" << 3600 << false;
    }
    void aFlockThatCannotBeAskedLeavesItToLinesAndAge() {
        QFETCH(QString, lines);
        QFETCH(int, age);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        Child running("/bin/sleep", "30");
        Child gone("/bin/true");
        gone.reap();
        const QByteArray mark = lines.endsWith("marked") ? kFlockedLine : "";
        QVERIFY(writeFile(
            lock, (lines == "running" ? linesOf(running.pid, "sleep") : linesOf(gone.ended, "true")) + mark));
        if (age != 0) QVERIFY(makeOlder(lock, age));
        const QByteArray lockContent = readFile(lock);
        HeldFlock holder;
        if (lines == "held") QVERIFY(holder.hold(lock));
        test::StoreFaults faults(path);
        faults.flockError = EBADF;
        faults.flockNeedsWrite = lines == "held";
        test::DrivenLockClock clock;
        QCOMPARE(IniSettingsStore(path).save("player1", "bank", "7"), saved);
        if (!saved) QCOMPARE(readFile(lock), lockContent);
        QCOMPARE(qtReading(path).value("player1/bank"), QString(saved ? "7" : "5"));
    }

    // On a file system without hard links (link fails with any of the errors that say so) the lock is made
    // by an exclusive open, and still freed after.
    void aFileSystemWithoutLinksStillLocks_data() {
        QTest::addColumn<int>("error");
        QTest::newRow("EPERM") << EPERM;
        QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP;
        QTest::newRow("ENOSYS") << ENOSYS;
    }
    void aFileSystemWithoutLinksStillLocks() {
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const StoreCalls saved = storeCalls();
        storeCalls().link = [error](const char*, const char*) {
            errno = error;
            return -1;
        };
        const bool written = IniSettingsStore(path).save("player1", "bank", "7");
        storeCalls() = saved;
        QVERIFY(written);
        QCOMPARE(readFile(path), QByteArray("[player1]\nbank=7\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"zrn.conf"});
    }

    // Another copy of the machine takes and frees the lock every few milliseconds, so that it takes it
    // between any two steps of a save: no save waits more than a second for it, and none ever breaks its
    // lock.
    void aLiveHolderIsWaitedForAndNeverBroken() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=0\n[player2]\nbank=0\n"));
        const pid_t holder = ::fork();
        if (holder == 0) ::_exit(holdLockRepeatedly(path + ".lock", std::chrono::seconds(3)));
        IniSettingsStore store(path);
        QElapsedTimer whole;
        whole.start();
        int savesWritten = 0;
        for (int n = 1; whole.elapsed() < 2500; ++n) {
            QElapsedTimer clock;
            clock.start();
            savesWritten += store.save("player1", "bank", QString::number(n)) ? 1 : 0;
            QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed()) + " ms"));
        }
        int status = 0;
        QCOMPARE(::waitpid(holder, &status, 0), holder);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0); // else how often its lock was taken from it
        QVERIFY(savesWritten > 0);
        QCOMPARE(IniSettingsStore(path).get("player2", "bank"), QString("0"));
    }

    // A disk that fills up: whether nothing, a part of the first page or more than a page of the new file
    // fits, the save fails, the file keeps every byte it had and nothing else is left beside it. Once there
    // is room again, the next save writes the whole session, each section whole.
    void fullDiskChangesNothing_data() {
        QTest::addColumn<int>("room"); // bytes a file may grow to
        QTest::newRow("no room") << 0;
        QTest::newRow("room within the first page") << 100;
        QTest::newRow("room past the first page") << 5000;
    }
    void fullDiskChangesNothing() {
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QByteArray before = test::sixAccountStore(1000);
        QVERIFY(before.size() > 5000);
        QVERIFY(writeFile(path, before));
        const QStringList listed = listing(dir.path());
        IniSettingsStore store(path);
        {
            const FileSizeLimit full(room);
            QVERIFY(!store.saveSection("player2", {{"bank", "2500"}, {"currentplayer", "Bo, the 2nd"}}));
            QVERIFY(!store.save("player1", "bank", "1500"));
        }
        QCOMPARE(readFile(path), before);
        QCOMPARE(listing(dir.path()), listed);
        QCOMPARE(store.get("player2", "bank"), QString("2500"));

        QVERIFY(store.save("notice", "autoplay", "-1"));
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("player1/bank").toString(), QString("1500"));
        QCOMPARE(file.value("player2/bank").toString(), QString("2500"));
        QCOMPARE(file.value("player2/currentplayer").toString(), QString("Bo, the 2nd"));
        QCOMPARE(file.value("notice/autoplay").toString(), QString("-1"));
        for (int n = 3; n <= 6; ++n) {
            file.beginGroup("player" + QString::number(n));
            QCOMPARE(file.childKeys().size(), 12);
            QCOMPARE(file.value("bank").toString(), QString::number(n * 1000));
            QCOMPARE(file.value("currentplayer").toString(), "Player " + QString::number(n));
            file.endGroup();
        }
    }

    // Where the file system gives no flock, the rule that decides whether a lock's process holds it, played
    // through the process look-ups with
    // every answer a system gives: a zombie, a process that /proc hides, one that may not be signalled,
    // another user's. What cannot be looked at holds the lock only until it is older than any save takes.
    void holderRule_data() {
        QTest::addColumn<int>("signalled");    // kill(pid, 0): 0 or its error
        QTest::addColumn<QByteArray>("state"); // of the status, empty when the status is hidden
        QTest::addColumn<QString>("user"); // of the status: "lock's" (the lock file's owner), "other", "none"
        QTest::addColumn<QByteArray>("program"); // empty when the link is hidden
        QTest::addColumn<bool>("othersLock");    // the lock file belongs to another user
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("held");
        constexpr int old = 3600;
        QTest::newRow("gone") << ESRCH << QByteArray() << "none" << QByteArray() << false << 0 << false;
        QTest::newRow("a zombie of the lock's user")
            << 0 << QByteArray("Z (zombie)") << "lock's" << QByteArray() << false << 0 << false;
        QTest::newRow("running the program, for an hour")
            << 0 << QByteArray("S (sleeping)") << "lock's" << QByteArray("zarnel") << false << old << true;
        QTest::newRow("running another program")
            << 0 << QByteArray("R (running)") << "lock's" << QByteArray("sleep") << false << 0 << false;
        QTest::newRow("of another user on our lock")
            << 0 << QByteArray("S (sleeping)") << "other" << QByteArray("zarnel") << false << 0 << false;
        QTest::newRow("not ours to signal, hidden by /proc")
            << EPERM << QByteArray() << "none" << QByteArray() << false << 0 << false;
        QTest::newRow("hidden by /proc, new")
            << 0 << QByteArray() << "none" << QByteArray() << false << 0 << true;
        QTest::newRow("hidden by /proc, old")
            << 0 << QByteArray() << "none" << QByteArray() << false << old << false;
        QTest::newRow("its program hidden, new")
            << 0 << QByteArray("S (sleeping)") << "lock's" << QByteArray() << false << 0 << true;
        QTest::newRow("its program hidden, old")
            << 0 << QByteArray("S (sleeping)") << "lock's" << QByteArray() << false << old << false;
        QTest::newRow("another user's copy on its own lock, new")
            << EPERM << QByteArray("S (sleeping)") << "lock's" << QByteArray() << true << 0 << true;
        QTest::newRow("another user's copy on its own lock, old")
            << EPERM << QByteArray("S (sleeping)") << "lock's" << QByteArray() << true << old << false;
        QTest::newRow("another user's lock, its process hidden, new")
            << EPERM << QByteArray() << "none" << QByteArray() << true << 0 << true;
        QTest::newRow("another user's lock, its process hidden, old")
            << EPERM << QByteArray() << "none" << QByteArray() << true << old << false;
        QTest::newRow("another user's lock, a third user's process now")
            << 0 << QByteArray("S (sleeping)") << "other" << QByteArray("zarnel") << true << 0 << false;
    }
    void holderRule() {
        QFETCH(int, signalled);
        QFETCH(QByteArray, state);
        QFETCH(QString, user);
        QFETCH(QByteArray, program);
        QFETCH(bool, othersLock);
        QFETCH(int, age);
        QFETCH(bool, held);
        if (othersLock && ::geteuid() != 0) QSKIP("a lock file of another user is made as root");
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        const QByteArray lockLines = "4242\nzarnel\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QVERIFY(writeFile(lock, lockLines));
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        if (othersLock) QCOMPARE(::chown(QFile::encodeName(lock).constData(), nobody->pw_uid, -1), 0);
        if (age != 0) QVERIFY(makeOlder(lock, age));
        const uid_t lockOwner = othersLock ? nobody->pw_uid : ::geteuid();
        QByteArray status;
        if (!state.isEmpty()) status = "Name:\tzarnel\nState:\t" + state + "\n";
        if (!state.isEmpty() && user != "none") {
            const QByteArray id = QByteArray::number(user == "other" ? lockOwner + 1 : lockOwner);
            status += "Uid:\t" + id + "\t" + id + "\t" + id + "\t" + id + "\n";
        }
        const auto answer = [](const QByteArray& text) {
            return text.isEmpty() ? std::nullopt : std::optional(text);
        };
        const ProcessLooks real = processLooks();
        processLooks() = ProcessLooks{
            [&](pid_t pid) { return pid == 4242 ? signalled : real.signal(pid); },
            [&](pid_t pid) { return pid == 4242 ? answer(status) : real.status(pid); },
            [&](pid_t pid) { return pid == 4242 ? answer(program) : real.program(pid); },
        };
        bool saved = false;
        {
            test::StoreFaults faults(path);
            faults.flockError = ENOLCK; // the lines decide only where there is no flock
            test::DrivenLockClock clock;
            saved = IniSettingsStore(path).save("player1", "bank", "7");
        }
        processLooks() = real;
        QCOMPARE(saved, !held);
        QCOMPARE(readFile(lock), held ? lockLines : QByteArray());
    }

    // A copy of the machine that another user runs on the same folder (root with the player's settings)
    // holds the lock it made while it runs, whichever of the two looks; each waits for the other.
    void anotherUsersCopyIsWaitedFor_data() {
        QTest::addColumn<bool>("rootLooks"); // else the player looks at root's lock
        QTest::newRow("root looks at the player's lock") << true;
        QTest::newRow("the player looks at root's lock") << false;
    }
    void anotherUsersCopyIsWaitedFor() {
        QFETCH(bool, rootLooks);
        if (::geteuid() != 0) QSKIP("two users' copies are played as root");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::WriteOther |
                                                      QFile::ExeOther));
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        const QByteArray content = "[player1]\nbank=5\n";
        QVERIFY(writeFile(path, content));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                QFile::WriteOther));
        OtherUsersProcess player; // a sleep run as "nobody"
        Child rootProcess("/bin/sleep", "30");
        QVERIFY(player.pid > 0 && rootProcess.pid > 0);
        const pid_t holder = rootLooks ? player.pid : rootProcess.pid;
        QVERIFY(writeFile(lock, lockOf(holder, "/bin/sleep", dir.path())));
        if (rootLooks) QCOMPARE(::chown(QFile::encodeName(lock).constData(), nobody->pw_uid, -1), 0);
        const QByteArray lockContent = readFile(lock);
        const HeldFlock held(lock);

        Unprivileged user;
        if (!rootLooks) QVERIFY(user.drop());
        // One case waits on the real clock, so that the wait is known to be a real second.
        std::optional<test::DrivenLockClock> driven;
        if (rootLooks) driven.emplace();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!IniSettingsStore(path).save("player1", "bank", "7"));
        const qint64 waited = driven ? driven->slept.count() : clock.elapsed();
        QVERIFY2(waited >= 900 && waited < (driven ? 1500 : 5000), "the save did not wait for the lock");
        QCOMPARE(readFile(lock), lockContent);
        QCOMPARE(readFile(path), content);
    }

    // Where /proc hides other users' processes (mounted with hidepid=2), a lock left over by the player's
    // copy, whose number a process of root has now, is cleared: the player may not signal that process, so
    // it is not the player's. Played for real in a mount and process namespace of the test's own, with the
    // save made as "nobody".
    void aProcessHiddenByProcHoldsNoLockOfOurs() {
        if (::geteuid() != 0) QSKIP("a proc of its own is mounted as root");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        for (const QString& name : {dir.path(), path})
            QCOMPARE(::chown(QFile::encodeName(name).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        const pid_t child = ::fork();
        if (child == 0) saveBesideAHiddenProcess(path, *nobody);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        if (code == kNoNamespace) QSKIP("no namespaces here");
        QVERIFY2(code != kNoProc, "the namespace's own /proc could not be mounted");
        QVERIFY2(code != kNoProcess, "a process of the namespace could not be made");
        QVERIFY2(code != kNotHidden, "the process of root is not hidden");
        QCOMPARE(code, 0);
        QCOMPARE(qtReading(path).value("player1/bank"), QString("7"));
    }

    // A lock that cannot be made in the folder (a link that fails otherwise than for want of links) makes
    // every save fail: the start-up says so, and nothing is left beside the record.
    void aLockThatCannotBeMadeIsToldAtStartUp_data() {
        QTest::addColumn<int>("error");
        QTest::newRow("link fails with EIO") << EIO;
        QTest::newRow("link fails with EACCES") << EACCES;
    }
    void aLockThatCannotBeMadeIsToldAtStartUp() {
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        test::StoreFaults faults(path);
        faults.linkError = error;
        IniSettingsStore store(path);
        QVERIFY(!store.writable());
        QVERIFY(!store.save("player1", "bank", "7"));
        QCOMPARE(readFile(path), QByteArray("[player1]\nbank=5\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"zrn.conf"});
    }

    // The steps of making and freeing the lock, each checked: a lock is never made without its lines, never
    // taken from a running holder, and the folder's sync after the rename counts. A save that fails keeps
    // the session; nothing but the record and the locks of others stays beside it.
    void everyStepOfTheLockIsChecked_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("lock"); // there before the save: "", "left over" or "held"
        QTest::addColumn<bool>("saved");
        QTest::newRow("a lock's lines cannot be written") << "lines not written"
                                                          << "" << false;
        QTest::newRow("the lines' file cannot be removed, over a left-over lock") << "lines not removed"
                                                                                  << "left over" << true;
        QTest::newRow("no links, a running holder") << "no links"
                                                    << "held" << false;
        QTest::newRow("no links, a left-over lock") << "no links"
                                                    << "left over" << true;
        QTest::newRow("the folder's sync after the rename fails") << "folder sync"
                                                                  << "" << false;
    }
    void everyStepOfTheLockIsChecked() {
        QFETCH(QString, fault);
        QFETCH(QString, lock);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lockPath = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        Child holder(lock == "held" ? "/bin/sleep" : "/bin/true", "30");
        if (lock == "left over") holder.reap();
        if (!lock.isEmpty())
            QVERIFY(writeFile(lockPath,
                              lockOf(lock == "held" ? holder.pid : holder.ended, "/bin/sleep", dir.path())));
        const QByteArray lockContent = readFile(lockPath);
        HeldFlock running;
        if (lock == "held") QVERIFY(running.hold(lockPath));
        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString("5"));
        {
            test::DrivenLockClock clock;
            test::StoreFaults faults(path);
            faults.lockLinesWriteError = fault == "lines not written" ? ENOSPC : 0;
            faults.lockLinesUnlinkError = fault == "lines not removed" ? EIO : 0;
            faults.linkError = fault == "no links" ? EPERM : 0;
            faults.failSyncOfFolder = fault == "folder sync";
            QCOMPARE(store.save("player1", "bank", "7"), saved);
        }
        QCOMPARE(store.get("player1", "bank"), QString("7"));
        if (lock == "held") QCOMPARE(readFile(lockPath), lockContent);
        QCOMPARE(QFileInfo::exists(lockPath), lock == "held");
        if (fault == "lines not written") QCOMPARE(readFile(path), QByteArray("[player1]\nbank=5\n"));
        if (fault == "folder sync") QVERIFY(store.save("player2", "bank", "2")); // and the session goes on
        QCOMPARE(qtReading(path).value("player1/bank"), QString(saved || fault == "folder sync" ? "7" : "5"));
    }

    // A lock that another process has cleared and taken meanwhile is not this save's to remove: the save
    // frees only the file it made. A lock found left over is removed only if it still is under the
    // clearing lock: one taken by a running process in between stays. A file whose flock the save takes is
    // removed only while its name still names it: another process may have cleared it and made its own
    // lock between the save's look and its flock, or, without links, between the save's exclusive open and
    // its flock.
    void aLockIsRemovedOnlyWhileItIsLeftOverOrOurs_data() {
        QTest::addColumn<QString>("when"); // the lock is replaced by a running process's
        QTest::newRow("while the save holds it") << "before the rename";
        QTest::newRow("while the save clears it") << "under the clearing lock";
        QTest::newRow("between the look under the clearing lock and its flock") << "before the flock";
        QTest::newRow("no links, between the open and its flock") << "before the flock, no links";
    }
    void aLockIsRemovedOnlyWhileItIsLeftOverOrOurs() {
        QFETCH(QString, when);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        Child gone("/bin/true");
        gone.reap();
        Child running("/bin/sleep", "30");
        const QByteArray othersLock = lockOf(running.pid, "/bin/sleep", dir.path());
        const bool leftOver = when == "under the clearing lock" || when == "before the flock";
        if (leftOver) QVERIFY(writeFile(lock, lockOf(gone.ended, "/bin/true", dir.path())));
        // Another process's lock is a new file under the lock's name, and its flock.
        HeldFlock othersFlock;
        const auto takeOver = [&] {
            QFile::remove(lock);
            writeFile(lock, othersLock);
            othersFlock.hold(lock);
        };
        bool replaced = false;
        test::StoreFaults faults(path);
        if (when == "before the rename")
            faults.beforeRename = [&] {
                if (!std::exchange(replaced, true)) takeOver();
            };
        if (when == "under the clearing lock")
            faults.afterLink = [&](const QByteArray& to) {
                if (to.endsWith(".rmlock") && !std::exchange(replaced, true)) takeOver();
            };
        // The left-over lock is looked at twice, first to find it left over, then under the clearing lock;
        // the lock made by an exclusive open is flocked once.
        int flocksOfTheLock = 0;
        const int replacedAt = when == "before the flock" ? 2 : 1;
        if (when.startsWith("before the flock"))
            faults.beforeFlock = [&](int fd) {
                if (isFileAt(fd, lock) && ++flocksOfTheLock == replacedAt && !std::exchange(replaced, true))
                    takeOver();
            };
        faults.linkError = when.endsWith("no links") ? EPERM : 0;
        test::DrivenLockClock clock;
        QCOMPARE(IniSettingsStore(path).save("player1", "bank", "7"), when == "before the rename");
        QVERIFY(replaced);
        QCOMPARE(readFile(lock), othersLock);
    }

    // A save that waits its second for the lock tries again every few milliseconds: no try leaves a
    // descriptor open (nor the flock that goes with it), whatever keeps the lock.
    void aSaveThatWaitsLeavesNoDescriptorOpen_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("held, with its flock") << "held";
        QTest::newRow("held, no flocks") << "held, no flocks";
        QTest::newRow("held, no links") << "held, no links";
        QTest::newRow("left over, cannot be removed") << "cannot be removed";
        QTest::newRow("left over, being cleared") << "being cleared";
    }
    void aSaveThatWaitsLeavesNoDescriptorOpen() {
        QFETCH(QString, lock);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lockPath = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        Child running("/bin/sleep", "30");
        Child gone("/bin/true");
        gone.reap();
        const bool held = lock.startsWith("held");
        QVERIFY(writeFile(lockPath, held ? linesOf(running.pid, "sleep") : linesOf(gone.ended, "true")));
        HeldFlock holder;
        if (held) QVERIFY(holder.hold(lockPath));
        HeldFlock clearer;
        if (lock == "being cleared") {
            QVERIFY(writeFile(lockPath + ".rmlock", linesOf(running.pid, "sleep")));
            QVERIFY(clearer.hold(lockPath + ".rmlock"));
        }
        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString("5"));
        test::StoreFaults faults(path);
        faults.flockError = lock.endsWith("no flocks") ? EOPNOTSUPP : 0;
        faults.linkError = lock.endsWith("no links") ? EPERM : 0;
        faults.lockUnlinkError = lock == "cannot be removed" ? EACCES : 0;
        test::DrivenLockClock clock;
        const int before = openDescriptors();
        QVERIFY(!store.save("player1", "bank", "7"));
        QCOMPARE(openDescriptors(), before);
        QVERIFY2(clock.sleeps >= 40, qPrintable(QString::number(clock.sleeps) + " tries"));
    }

    // Without links, a lock is made by an exclusive open and flocked after. Should another process hold the
    // new file's flock by then (it found the file empty and clears it as left over), the file is not this
    // save's lock: the save waits as for any held lock, and writes nothing into it.
    void noLinksANewFileFlockedByAnotherIsNoLockOfOurs() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        test::StoreFaults faults(path);
        faults.linkError = EPERM;
        HeldFlock other;
        bool flocked = false;
        faults.beforeFlock = [&](int fd) {
            if (!flocked && isFileAt(fd, lock)) flocked = other.hold(lock);
        };
        test::DrivenLockClock clock;
        QVERIFY(!IniSettingsStore(path).save("player1", "bank", "7"));
        QVERIFY(flocked);
        QCOMPARE(readFile(lock), QByteArray());
        QCOMPARE(readFile(path), QByteArray("[player1]\nbank=5\n"));
    }

    // A lock is freed by its removal while its flock is still held, and only then closed: freed the other
    // way round, another copy could take it for left over and make its own, which the removal would then take
    // from under that copy's save. A second copy is forked at the moment of the removal: it waits for the
    // lock, or holds one that is still its own at its rename.
    void aLockIsRemovedBeforeItsFlockIsFreed() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QByteArray lock = QFile::encodeName(path + ".lock");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        int toFirst[2];
        int toSecond[2];
        QVERIFY(::pipe(toFirst) == 0 && ::pipe(toSecond) == 0);
        const pid_t first = ::getpid();
        pid_t second = -1;
        char word = 0;
        test::StoreFaults faults(path);
        test::DrivenLockClock clock;
        faults.beforeRename = [&] {
            if (::getpid() == first) return;
            char said = 'r'; // at the rename, holding its lock: the first copy's removal comes now
            if (::write(toFirst[1], &said, 1) != 1 || ::read(toSecond[0], &said, 1) != 1) ::_exit(4);
            if (!test::lockNamesThisProcess(QFile::decodeName(lock))) ::_exit(3);
        };
        faults.beforeUnlink = [&](const char* name) {
            if (::getpid() != first || name != lock || second != -1) return;
            second = ::fork();
            if (second == 0) {
                const bool saved = IniSettingsStore(path).save("player2", "bank", "9");
                const char said = 'e';
                ::_exit(::write(toFirst[1], &said, 1) == 1 ? (saved ? 0 : 1) : 4);
            }
            if (::read(toFirst[0], &word, 1) != 1) word = 0;
        };
        ::alarm(20); // a copy that never says a word ends the test instead
        QVERIFY(IniSettingsStore(path).save("player1", "bank", "7"));
        faults.beforeRename = nullptr;
        QVERIFY(second > 0);
        if (word == 'r') QCOMPARE(::write(toSecond[1], &word, 1), ssize_t(1));
        int status = 0;
        QCOMPARE(::waitpid(second, &status, 0), second);
        ::alarm(0);
        for (const int end : {toFirst[0], toFirst[1], toSecond[0], toSecond[1]})
            ::close(end);
        QVERIFY(WIFEXITED(status));
        QVERIFY2(WEXITSTATUS(status) != 3, "the first copy removed the lock the second had taken");
        QCOMPARE(WEXITSTATUS(status), word == 'r' ? 0 : 1);
    }

    // A save writes into the file as it is now, not as this store read it: what another copy saved since
    // stays, in another section and in the same one.
    void aSaveKeepsWhatAnotherCopySavedSince_data() {
        QTest::addColumn<QString>("section"); // the other copy's
        QTest::newRow("another section") << "player2";
        QTest::newRow("the same section") << "player1";
    }
    void aSaveKeepsWhatAnotherCopySavedSince() {
        QFETCH(QString, section);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n[player2]\nbank=6\n"));
        IniSettingsStore mine(path);
        QCOMPARE(mine.get("player1", "bank"), QString("5"));
        QVERIFY(IniSettingsStore(path).save(section, "currentplayer", "Bo"));
        QVERIFY(mine.save("player1", "bank", "7"));
        const QMap<QString, QString> file = qtReading(path);
        QCOMPARE(file.value(section + "/currentplayer"), QString("Bo"));
        QCOMPARE(file.value("player1/bank"), QString("7"));
        QCOMPARE(file.value("player2/bank"), QString("6"));
    }

    // A copy run as root under a private umask (077) makes a lock that the player's copy can still open, so
    // the player asks for its flock rather than go by its age: a lock held longer than any save is waited
    // for, and one left by a kill is cleared at once.
    void anotherUsersLockMadeUnderAPrivateUmaskIsAsked_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("held for a minute") << true;
        QTest::newRow("left by a kill") << false;
    }
    void anotherUsersLockMadeUnderAPrivateUmaskIsAsked() {
        QFETCH(bool, held);
        if (::geteuid() != 0) QSKIP("another user's lock is made as root");
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        int taken[2];
        QVERIFY(::pipe(taken) == 0);
        Child holder;
        holder.pid = ::fork();
        if (holder.pid == 0) {
            ::umask(077);
            const std::unique_ptr<StoreLock> own = StoreLock::take(lock, std::chrono::milliseconds(0));
            const char said = own ? 't' : 'f';
            if (::write(taken[1], &said, 1) == 1) ::pause();
            ::_exit(1);
        }
        char said = 0;
        ::alarm(20);
        QCOMPARE(::read(taken[0], &said, 1), ssize_t(1));
        ::alarm(0);
        ::close(taken[0]);
        ::close(taken[1]);
        QCOMPARE(said, 't');
        if (!held) {
            ::kill(holder.pid, SIGKILL);
            holder.reap();
        }
        if (held) QVERIFY(makeOlder(lock, 60));
        const QByteArray lockContent = readFile(lock);
        bool saved = false;
        test::DrivenLockClock clock;
        {
            Unprivileged player;
            QVERIFY(player.drop());
            saved = IniSettingsStore(path).save("player1", "bank", "7");
        }
        QCOMPARE(saved, !held);
        if (held) QVERIFY2(clock.slept.count() >= 1000, "the save did not wait for the lock");
        if (held) QCOMPARE(readFile(lock), lockContent);
        if (!held) QCOMPARE(clock.slept.count(), 0);
        QCOMPARE(qtReading(path).value("player1/bank"), QString(held ? "5" : "7"));
    }

    // A left-over lock that cannot be removed (a folder where only its owner may remove files) is tried
    // again after a pause, as a held one: the save waits its second asleep, not spinning.
    void aLockThatCannotBeRemovedIsWaitedForAsleep() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        Child gone("/bin/true");
        gone.reap();
        QVERIFY(writeFile(path + ".lock", lockOf(gone.ended, "/bin/true", dir.path())));
        test::StoreFaults faults(path);
        faults.lockUnlinkError = EACCES;
        ::alarm(20); // a save that tries again without a pause never moves the driven clock on
        test::DrivenLockClock clock;
        QVERIFY(!IniSettingsStore(path).save("player1", "bank", "7"));
        ::alarm(0);
        // Each try but the first came after a pause of its own: its second was slept, not spun.
        QVERIFY2(clock.slept.count() >= 1000 && clock.slept.count() < 1500,
                 qPrintable(QString::number(clock.slept.count()) + " ms"));
        QVERIFY2(clock.sleeps >= 40, qPrintable(QString::number(clock.sleeps) + " pauses"));
    }

    // A read that a signal interrupts goes on; a file that turns into something else than a file (a FIFO,
    // which never ends) is one that cannot be read, so what was read last stays.
    void aReadIsInterruptedOrMeetsAFifo_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("interrupted reads") << "interrupted";
        QTest::newRow("a FIFO in the file's place") << "fifo";
    }
    void aReadIsInterruptedOrMeetsAFifo() {
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, test::sixAccountStore(100)));
        test::StoreFaults faults(path);
        if (what == "interrupted") faults.failReads(ReadFault::interrupted);
        IniSettingsStore store(path);
        QCOMPARE(store.get("player3", "bank"), QString("3000"));
        if (what == "interrupted") {
            QVERIFY(store.writable());
            QVERIFY(store.save("player1", "bank", "7"));
            QCOMPARE(IniSettingsStore(path).get("player1", "bank"), QString("7"));
            return;
        }
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(store.get("player3", "bank"), QString("3000"));
        QVERIFY(!store.save("player1", "bank", "7"));
        QCOMPARE(store.get("player1", "bank"), QString("7"));
        QVERIFY(QFileInfo(path).isFile() == false && QFileInfo::exists(path));
    }

    // A file too big to hold (here a sparse file of a terabyte) is one that cannot be read: nothing is
    // allocated for it, it is never written over, and asking says so.
    void aFileTooBigToHoldCannotBeRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        QVERIFY(::truncate(QFile::encodeName(path).constData(), qint64(1) << 40) == 0);
        QVERIFY(makeOlder(path, 60));
        const QFileInfo before(path);
        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString());
        QVERIFY(!store.readable());
        QVERIFY(!store.writable());
        QVERIFY(!store.save("player1", "bank", "7"));
        QCOMPARE(store.get("player1", "bank"), QString("7"));
        const QFileInfo after(path);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"zrn.conf"});
    }
};

QTEST_APPLESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
