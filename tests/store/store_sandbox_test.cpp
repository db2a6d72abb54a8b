// A copy of the machine in a sandbox (its own PID namespace, its own /proc) and one on the host share the
// record. Process numbers mean nothing from one side to the other: the holder's number may name no process
// across, or another one, even the one that looks. Each side still waits for the lock the other holds, and
// neither loses the other's saves. Nor do two copies lose any where the file system's flock needs a
// descriptor open for writing, where one copy is an older build that keeps no flock, or where each copy runs
// on a host of its own whose flocks the other never sees.
#include "store/settings_store.h"
#include "store/store_file.h"
#include "store/store_lock.h"

#include "store_faults.h"
#include "store_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zrn;
using zrn::test::qtReading;
using zrn::test::readFile;
using zrn::test::writeFile;

namespace {

using namespace std::chrono_literals;

// Exit codes of the processes a case forks, beside the 0 of one that did its part.
constexpr int kNoNamespace = 90; // unshare is refused: no namespaces here
constexpr int kNoProc = 91;      // the namespace's own /proc cannot be mounted
constexpr int kNotNumbered = 92; // the namespace cannot be told which number to give next
constexpr int kNotDropped = 93;  // the change to the other user failed
constexpr int kNoWord = 94;      // the word awaited from another process never came
constexpr int kNotForked = 95;   // fork failed
constexpr int kKilled = 96;      // a signal ended it
constexpr int kNoOwnHost = 97;   // unshare refuses a host name of its own
constexpr int kNotNamed = 98;    // sethostname failed

// What a process's exit code says, in words, so that a failed comparison names the step that failed.
QByteArray ending(int code) {
    switch (code) {
    case 0:
        return "done";
    case kNoNamespace:
        return "unshare refused the PID and mount namespaces";
    case kNoProc:
        return "the namespace's own /proc could not be mounted";
    case kNotNumbered:
        return "ns_last_pid could not be set";
    case kNotDropped:
        return "the change to the other user failed";
    case kNoWord:
        return "the word awaited from another process never came";
    case kNotForked:
        return "fork failed";
    case kKilled:
        return "a signal ended it";
    case kNoOwnHost:
        return "unshare refused a UTS namespace";
    case kNotNamed:
        return "sethostname failed";
    }
    return "exited with " + QByteArray::number(code);
}

// How long a process of a case waits for another's word: far beyond any step, so only a hung or dead
// process makes it run out.
constexpr int kPatienceMs = 20'000;

// A word from one process of a case to another, over a pipe made before the fork.
class Channel {
public:
    Channel() {
        if (::pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel() {
        for (const int end : ends)
            if (end >= 0) ::close(end);
    }
    template <class Word> bool send(const Word& word) {
        return ::write(ends[1], &word, sizeof word) == ssize_t(sizeof word);
    }
    // False when nothing comes in time.
    template <class Word> bool receive(Word& word) {
        pollfd ready{ends[0], POLLIN, 0};
        return ::poll(&ready, 1, kPatienceMs) == 1 &&
               ::read(ends[0], &word, sizeof word) == ssize_t(sizeof word);
    }

private:
    int ends[2];
};

// What a holder or a saver tells the test.
struct Report {
    pid_t number = 0;   // its own, as its namespace numbers it
    bool done = false;  // the lock taken, the save written
    qint64 sleptMs = 0; // the time the save waited for the lock
};

// A process forked for a case, running `part` and exiting with what it returns. It dies with the test, and
// with the case unless it has ended by then.
class Forked {
public:
    explicit Forked(const std::function<int()>& part) : pid(::fork()) {
        if (pid != 0) return;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::_exit(part());
    }
    Forked(const Forked&) = delete;
    Forked& operator=(const Forked&) = delete;
    ~Forked() {
        if (pid <= 0 || waited) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // Waits for its end: its exit code, kKilled when a signal ended it, kNotForked when it never began.
    int exitCode() {
        if (pid < 0) return kNotForked;
        int status = 0;
        const bool ended = !waited && ::waitpid(pid, &status, 0) == pid;
        waited = true;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
    }
    // Waits for its end, told in words.
    QByteArray end() { return ending(exitCode()); }
    // For a case that heard nothing from it: how it ended, if it has.
    QByteArray fate() {
        if (pid < 0) return ending(kNotForked);
        int status = 0;
        if (waited || ::waitpid(pid, &status, WNOHANG) != pid) return waited ? "has ended" : "still runs";
        waited = true;
        return "ended: " + ending(WIFEXITED(status) ? WEXITSTATUS(status) : kKilled);
    }
    pid_t pid;

private:
    bool waited = false;
};

// The next process made in this process's namespace gets the number after this one.
bool setLastNumber(pid_t number) {
    const int fd = ::open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const QByteArray text = QByteArray::number(number);
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// As the first process of a new PID namespace: a /proc of the namespace's own over the host's, seen by this
// mount namespace only, then the part, run by this process when it is to be numbered 1.
int asFirstProcess(pid_t number, const std::function<int()>& part) {
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        return kNoProc;
    if (number == 1) return part();
    if (!setLastNumber(number - 1)) return kNotNumbered;
    Forked numbered(part);
    return numbered.exitCode();
}

// Runs the part as a sandbox runs a program (unshare --pid --fork --mount-proc): in a PID and mount
// namespace whose /proc shows that namespace only, numbered there `number` (1: its first process).
int inSandbox(pid_t number, const std::function<int()>& part) {
    if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return kNoNamespace;
    Forked first([&] { return asFirstProcess(number, part); });
    return first.exitCode();
}

struct Ids {
    uid_t user;
    gid_t group;
};

bool become(const Ids& ids) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(ids.group) == 0 && ::setuid(ids.user) == 0;
}

// Takes the lock as a copy of the machine takes it for a save, tells so, and holds it until told.
int holdLock(const QString& lockPath, Channel& taken, Channel& release) {
    ::umask(022); // another user may open the lock file, so that its flock decides, not its age
    const std::unique_ptr<StoreLock> lock = StoreLock::take(lockPath, 0ms);
    if (!taken.send(Report{::getpid(), lock != nullptr, 0}) || !lock) return 1;
    char word = 0;
    return release.receive(word) ? 0 : kNoWord;
}

// Once told, saves as the given user, if any, on a clock that makes the wait for the lock instant, and tells
// what came of it.
int saveWhenTold(const QString& path, std::optional<Ids> user, Channel& go, Channel& outcome) {
    char word = 0;
    if (!go.receive(word)) return kNoWord;
    if (user && !become(*user)) return kNotDropped;
    test::DrivenLockClock clock;
    const bool saved = IniSettingsStore(path).save("player1", "bank", "7");
    return outcome.send(Report{::getpid(), saved, clock.slept.count()}) ? 0 : 1;
}

// Each save reads and writes the whole growing record, which the sanitizers make several times slower: there
// fewer saves keep each case far inside the watchdog on a slow machine.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSaves = 500;
#else
constexpr int kSaves = 1500;
#endif

// A copy of the machine that saves a new entry each time, as fast as it can, once its process is set up. A
// save that finds the lock held too long keeps its entries for the next; the last is tried until it goes
// through, so that all are written.
int saveMany(const QString& path, const QString& section, const std::function<int()>& setUp, Channel& start) {
    storeCalls().fsync = [](int) { return 0; }; // this process's own: disk syncs only cost time here
    if (const int failed = setUp ? setUp() : 0) return failed;
    char word = 0;
    if (!start.receive(word)) return kNoWord;
    IniSettingsStore store(path);
    for (int i = 0; i + 1 < kSaves; ++i)
        store.save(section, "k" + QString::number(i), QString::number(i));
    const QString last = QString::number(kSaves - 1);
    for (int tries = 0; tries < 100; ++tries)
        if (store.save(section, "k" + last, last)) return 0;
    return 1;
}

// One of two copies of the machine that save side by side.
struct Copy {
    bool sandboxed = false;     // the first process of a sandbox of its own, else on the host
    std::function<int()> setUp; // in its process, before its saves: 0, or the code of the step that failed
};

// The two copies each save new entries of their own player as fast as they can into the same record: at the
// end the file holds every entry of both, and what was there before.
void checkNoSaveLost(const Copy& first, const Copy& second) {
    QTemporaryDir dir;
    const QString path = dir.filePath("zrn.conf");
    QVERIFY(writeFile(path, "[player0]\nbank=5\n"));
    Channel start;
    const auto saving = [&](const Copy& copy, const QString& section) {
        return std::function<int()>([&path, &start, copy, section] {
            const std::function<int()> save = [&] { return saveMany(path, section, copy.setUp, start); };
            return copy.sandboxed ? inSandbox(1, save) : save();
        });
    };
    Forked firstCopy(saving(first, "player1"));
    Forked secondCopy(saving(second, "player2"));
    QVERIFY(start.send('g') && start.send('g'));
    QCOMPARE(firstCopy.end(), QByteArray("done"));
    QCOMPARE(secondCopy.end(), QByteArray("done"));

    const QMap<QString, QString> file = qtReading(path);
    QStringList lost;
    for (int i = 0; i < kSaves; ++i)
        for (const QString& key : {"player1/k" + QString::number(i), "player2/k" + QString::number(i)})
            if (file.value(key) != QString::number(i)) lost << key;
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 saves lost, first %3")
                                            .arg(lost.size())
                                            .arg(2 * kSaves)
                                            .arg(lost.mid(0, 5).join(", "))));
    QCOMPARE(file.value("player0/bank"), QString("5"));
    QCOMPARE(file.size(), 2 * kSaves + 1);
}

int onFlockNeedingWrite() {
    storeCalls().flock = test::flockNeedingWrite;
    return 0;
}

// An older build keeps no flock and writes three lines: the store does just that where flock is refused.
int asOlderBuild() {
    storeCalls().flock = [](int, int) {
        errno = EOPNOTSUPP;
        return -1;
    };
    return 0;
}

// On a host of its own name, whose flocks stay on it (NFS without its lock manager, FUSE, SMB without byte
// range locks): the other copy's flock never meets this one's.
int onHostNamed(const char* name) {
    if (::unshare(CLONE_NEWUTS) != 0) return kNoOwnHost;
    if (::sethostname(name, std::strlen(name)) != 0) return kNotNamed;
    storeCalls().flock = [](int, int) { return 0; };
    return 0;
}

std::optional<quint64> inodeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return quint64(info.st_ino);
}

} // namespace

class StoreSandboxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (::geteuid() != 0) QSKIP("namespaces are made, /proc mounted and users changed as root");
        const passwd* user = ::getpwnam("nobody");
        QVERIFY(user);
        nobody = Ids{user->pw_uid, user->pw_gid};
        Forked probe([] {
            if (::unshare(CLONE_NEWPID | CLONE_NEWNS | CLONE_NEWUTS) == 0) return 0;
            return errno == EPERM || errno == EINVAL ? kNoNamespace : 1;
        });
        const int code = probe.exitCode();
        if (code == kNoNamespace) QSKIP("no namespaces here");
        QCOMPARE(code, 0);
    }

    // The lock's holder on one side, a save on the other, run by root or by another user (a player whose
    // copy shares root's record). The sandboxed process is the namespace's first (1 names a live process on
    // the host too, root's) or has the number of the host's process (the lock's lines then name the process
    // that looks at them). The save waits its second, then fails, and leaves the lock and the record as they
    // were.
    void aLockHeldAcrossThePidNamespaceIsWaitedFor_data() {
        QTest::addColumn<bool>("heldInSandbox"); // else held on the host and waited for from the sandbox
        QTest::addColumn<bool>("numberedAsHost");
        QTest::addColumn<bool>("waiterIsNobody"); // else root
        for (const bool heldInSandbox : {false, true})
            for (const bool numberedAsHost : {false, true})
                for (const bool waiterIsNobody : {false, true}) {
                    const char* sandboxed = numberedAsHost ? "the sandbox's process numbered as the host's"
                                                           : "the sandbox's first process";
                    const char* user = waiterIsNobody ? "nobody" : "root";
                    if (heldInSandbox)
                        QTest::addRow("held by %s, waited for by the host as %s", sandboxed, user)
                            << heldInSandbox << numberedAsHost << waiterIsNobody;
                    else
                        QTest::addRow("held on the host, waited for by %s as %s", sandboxed, user)
                            << heldInSandbox << numberedAsHost << waiterIsNobody;
                }
    }
    void aLockHeldAcrossThePidNamespaceIsWaitedFor() {
        QFETCH(bool, heldInSandbox);
        QFETCH(bool, numberedAsHost);
        QFETCH(bool, waiterIsNobody);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lockPath = path + ".lock";
        const QByteArray record = "[player1]\nbank=5\n";
        QVERIFY(writeFile(path, record));
        if (waiterIsNobody) {
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        }
        Channel taken, release, go, outcome;
        const std::function<int()> hold = [&] { return holdLock(lockPath, taken, release); };
        const std::function<int()> save = [&] {
            return saveWhenTold(path, waiterIsNobody ? nobody : std::nullopt, go, outcome);
        };
        Forked host(heldInSandbox ? save : hold);
        const pid_t number = numberedAsHost ? host.pid : 1;
        Forked sandboxed([&] { return inSandbox(number, heldInSandbox ? hold : save); });
        const pid_t holderNumber = heldInSandbox ? number : host.pid;
        const pid_t saverNumber = heldInSandbox ? host.pid : number;

        Report holder;
        const auto silence = [&](const char* from) {
            return QByteArray("no word from the ") + from + ": the host's process " + host.fate() +
                   ", the sandbox " + sandboxed.fate();
        };
        if (!taken.receive(holder)) QFAIL(silence("holder").constData());
        QVERIFY(holder.done);
        QCOMPARE(holder.number, holderNumber);
        const QByteArray lock = readFile(lockPath);
        QCOMPARE(lock.left(lock.indexOf('\n')), QByteArray::number(holderNumber));
        const std::optional<quint64> lockInode = inodeOf(lockPath);
        QVERIFY(lockInode);

        QVERIFY(go.send('s'));
        Report saver;
        if (!outcome.receive(saver)) QFAIL(silence("save").constData());
        QCOMPARE(saver.number, saverNumber);
        QVERIFY2(!saver.done, "the save took the lock from its running holder");
        QVERIFY2(saver.sleptMs >= 1000, "the save did not wait its second for the lock");
        QCOMPARE(inodeOf(lockPath), lockInode);
        QCOMPARE(readFile(lockPath), lock);
        QCOMPARE(readFile(path), record);

        QVERIFY(release.send('r'));
        QCOMPARE(host.end(), QByteArray("done"));
        QCOMPARE(sandboxed.end(), QByteArray("done"));
        QVERIFY(!QFile::exists(lockPath));
    }

    // Two copies of the machine, one on the host and one in a sandbox, save side by side.
    void twoCopiesAcrossThePidNamespaceLoseNoSave() { checkNoSaveLost({false, {}}, {true, {}}); }

    // Where an exclusive flock needs a descriptor open for writing, a look that opened the lock for reading
    // could not ask for it: one copy on the host and one in a sandbox, then two sandboxes, which may both
    // number their copy 1. Two functions, so that each stays short under QtTest's watchdog.
    void aHostAndASandboxWhereAFlockNeedsAWritableDescriptorLoseNoSave() {
        checkNoSaveLost({false, onFlockNeedingWrite}, {true, onFlockNeedingWrite});
    }
    void twoSandboxesWhereAFlockNeedsAWritableDescriptorLoseNoSave() {
        checkNoSaveLost({true, onFlockNeedingWrite}, {true, onFlockNeedingWrite});
    }

    // The older build's lock has a free flock while it is held: its lines still say it is.
    void anOlderBuildAndThisOneLoseNoSave() { checkNoSaveLost({false, asOlderBuild}, {false, {}}); }

    // Each copy's flock stays on its own host, so each sees the other's free: the other host's lock is held
    // while it is younger than any save.
    void twoHostsWhoseFlocksStayOnTheirHostLoseNoSave() {
        checkNoSaveLost({false, [] { return onHostNamed("hosta"); }},
                        {false, [] { return onHostNamed("hostb"); }});
    }

private:
    std::optional<Ids> nobody;
};

QTEST_APPLESS_MAIN(StoreSandboxTest)
#include "store_sandbox_test.moc"
