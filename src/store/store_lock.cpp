#include "store/store_lock.h"

#include "store/store_file.h"

#include <QFile>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zrn {

namespace {

using namespace std::chrono;

// How often a held lock is looked at again.
constexpr milliseconds kRetry(20);

// The name of the program a process runs, as QLockFile records it: its file name, without the mark that the
// file was replaced while it runs. None when it cannot be read (another user's process, a zombie).
std::optional<QByteArray> programAt(const QByteArray& process) {
    char target[4096];
    const ssize_t n = ::readlink("/proc/" + process + "/exe", target, sizeof target - 1);
    if (n <= 0) return std::nullopt;
    QByteArray name = QByteArray(target, n);
    name = name.mid(name.lastIndexOf('/') + 1);
    if (name.endsWith(" (deleted)")) name.chop(10);
    return name;
}

std::optional<QByteArray> statusOf(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = status.readAll();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

ProcessLooks realLooks() {
    return ProcessLooks{
        [](pid_t pid) { return ::kill(pid, 0) == 0 ? 0 : errno; },
        statusOf,
        [](pid_t pid) { return programAt(QByteArray::number(pid)); },
    };
}

QByteArray hostName() {
    return QSysInfo::machineHostName().toUtf8();
}

// The fourth line of a lock whose holder keeps its flock. Older builds wrote three lines and kept no flock,
// and other programs write other fourth lines: their locks are judged by their lines, even when their flock
// is free.
constexpr char kFlockedMark[] = "zrn-flocked";

QByteArray ownContents(bool flocked) {
    return QByteArray::number(::getpid()) + '\n' + programAt("self").value_or(QByteArray()) + '\n' +
           hostName() + '\n' + (flocked ? QByteArray(kFlockedMark) + '\n' : QByteArray());
}

// What asking for a file's flock told: `none` where the file system gives no flock; `unasked` where the
// descriptor could not ask (an exclusive flock that needs a descriptor open for writing, as an NFS client
// emulates it), which says nothing of the file system.
enum class Flock { taken, held, none, unasked };

Flock tryFlock(int fd, bool writable = true) {
    for (;;) {
        if (storeCalls().flock(fd, LOCK_EX | LOCK_NB) == 0) return Flock::taken;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return Flock::held;
        if (errno == EBADF || (errno == EINVAL && !writable)) return Flock::unasked;
        return Flock::none;
    }
}

// Every user may read a lock whatever the umask, so that another user's copy asks for its flock rather
// than go by its age; its lines hold nothing secret. A file system without modes keeps what it gives.
void letEveryUserRead(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0444) != 0444)
        storeCalls().fchmod(fd, (info.st_mode & 07777) | 0444);
}

// Whether the name still names the file open at `fd`: another process may have removed it and made another.
bool names(const QByteArray& path, int fd) {
    struct stat mine {};
    struct stat there {};
    return ::fstat(fd, &mine) == 0 && ::lstat(path.constData(), &there) == 0 && mine.st_dev == there.st_dev &&
           mine.st_ino == there.st_ino;
}

enum class Made { made, exists, failed, full };

// A make that failed for want of room (a full disk, a full quota) is told as that.
Made failedBy(int error) {
    return error == ENOSPC || error == EDQUOT ? Made::full : Made::failed;
}

// Without links, the lock is seen under its name before its flock is taken: another process may judge it
// left over in between and remove it, so the name is looked at again once the flock is held.
Made makeWithoutLink(const QByteArray& path, int& fd) {
    fd = storeCalls().open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == EEXIST ? Made::exists : failedBy(errno);
    const Flock flock = tryFlock(fd);
    if (flock == Flock::held || (flock == Flock::taken && !names(path, fd))) {
        storeCalls().close(fd); // cleared by another meanwhile, which removes it
        fd = -1;
        return Made::exists;
    }
    letEveryUserRead(fd);
    if (writeAll(fd, ownContents(flock == Flock::taken))) return Made::made;
    const int error = errno;
    storeCalls().unlink(path.constData()); // a full disk
    storeCalls().close(fd);
    fd = -1;
    return failedBy(error);
}

// A lock file never exists without its lines and its flock, so that a kill at any moment leaves a lock that
// nobody holds and that names its process: the lines are written into a file of its own, flocked, which is
// then linked to the lock's name (a link, like an exclusive open, fails when the name is taken). A file
// system without links gets the exclusive open.
Made make(const QByteArray& path, int& fd) {
    QByteArray lines;
    fd = makeFileBeside(path, lines);
    if (fd < 0) return failedBy(errno);
    const Flock flock = tryFlock(fd);
    if (flock != Flock::held) letEveryUserRead(fd);
    const bool written = flock != Flock::held && writeAll(fd, ownContents(flock == Flock::taken));
    const int linked = written ? storeCalls().link(lines.constData(), path.constData()) : -1;
    const int error = errno;
    storeCalls().unlink(lines.constData());
    if (linked == 0) return Made::made;
    storeCalls().close(fd);
    fd = -1;
    if (!written) return failedBy(error); // a full disk
    if (error == EEXIST) return Made::exists;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) return makeWithoutLink(path, fd);
    return failedBy(error); // a full folder, or one that takes no lock
}

// Removes the lock at `path` only while it is still the file this process made: another process may have
// cleared it and taken the name since. The flock goes with the close, after.
void release(const QByteArray& path, int fd) {
    if (names(path, fd)) storeCalls().unlink(path.constData());
    storeCalls().close(fd);
}

enum class Holder { none, live, gone, notAFile };

struct Owner {
    pid_t pid = 0;
    QByteArray program;
    QByteArray host;
    bool flocked = false; // its holder keeps the lock's flock
};

// The first lines of a lock file; none when it names no process.
std::optional<Owner> ownerIn(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0 || pid != pid_t(pid) || lines.size() < 3) return std::nullopt;
    return Owner{pid_t(pid), lines[1], lines[2], lines.size() > 3 && lines[3] == kFlockedMark};
}

std::optional<Owner> ownerIn(const std::optional<QByteArray>& head) {
    return head ? ownerIn(*head) : std::nullopt;
}

bool ofThisHost(const Owner& owner) {
    return owner.host.isEmpty() || owner.host == hostName();
}

// The lock file as one look found it: its owner, its age and its first lines.
struct LockFile {
    uid_t user = 0;
    seconds age{0};
    std::optional<QByteArray> head; // none when it cannot be read
};

LockFile lockFileOf(const struct stat& info) {
    return {info.st_uid, seconds(std::abs(::time(nullptr) - info.st_mtime)), {}};
}

// The effective user a process's status names.
std::optional<uid_t> userIn(const QByteArray& status) {
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uid_t effective = ids.size() > 1 ? ids[1].toUInt(&ok) : 0;
        return ok ? std::optional(effective) : std::nullopt;
    }
    return std::nullopt;
}

// Whether the process has ended and is only waiting for its parent to look.
bool isZombie(const QByteArray& status) {
    const qsizetype state = status.indexOf("\nState:");
    if (state < 0) return false;
    const QByteArray letter = status.mid(state + 7, 16).trimmed().left(1);
    return letter == "Z" || letter == "X";
}

// What cannot be checked is held until no save could still be running under it.
Holder byAge(seconds age) {
    return age > StoreLock::uncheckableAge ? Holder::gone : Holder::live;
}

// On this host a lock is held while the process it names runs (a zombie has ended), runs the program it
// names and acts as the user the lock file belongs to. Between saves this process holds no lock, so one that
// names it is left from an earlier process with the same number. A process that may not be signalled is
// another user's, which makes no lock file of ours. What cannot be looked at is judged by the lock's age.
Holder holderOnThisHost(const Owner& owner, const LockFile& lock) {
    if (owner.pid == ::getpid()) return Holder::gone;
    const ProcessLooks& looks = processLooks();
    const int signalled = looks.signal(owner.pid);
    if (signalled == ESRCH) return Holder::gone;
    if (signalled == EPERM && lock.user == ::geteuid()) return Holder::gone;
    const std::optional<QByteArray> status = looks.status(owner.pid);
    if (!status) return byAge(lock.age);
    if (isZombie(*status)) return Holder::gone;
    const std::optional<uid_t> user = userIn(*status);
    if (!user) return byAge(lock.age);
    if (*user != lock.user) return Holder::gone;
    const std::optional<QByteArray> running = looks.program(owner.pid);
    if (!running || owner.program.isEmpty()) return byAge(lock.age);
    return *running == owner.program ? Holder::live : Holder::gone;
}

// A lock whose lines cannot be trusted alone and whose flock could not be asked: left over only when its
// lines and its age both say so.
Holder byBoth(Holder byLines, seconds age) {
    return byLines == Holder::gone && byAge(age) == Holder::gone ? Holder::gone : Holder::live;
}

// One look at a lock file. Where the file system gives flocks, a held flock means held. A free one proves
// the lock left over only where it can: for a lock of this host whose holder keeps its flock (it says so in
// its lines), or one that names no process. A lock of an older build or another program is left over only
// when its lines say so too, and one of another host (whose flocks may stay on their host) only once it is
// older than any save. The look keeps a flock it took until it ends, so that nobody else can take the file
// for left over meanwhile. Where the file system gives no flock, the lines decide; where the flock could
// not be asked, the lines and the age. A FIFO or a link is never opened.
class Look {
public:
    explicit Look(const QByteArray& lockPath);
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
    ~Look() {
        if (fd >= 0) ::close(fd);
    }
    Holder holder = Holder::none;
    // Removes the file judged left over, only while the name still names it (else it is gone already, or
    // another's lock is there now). Holding its flock, nobody else can remove it in between; without
    // flocks, another may between the look and the removal, which only the clearing lock keeps rare. True
    // when it is gone.
    bool removeLeftOver() const;

private:
    bool open();
    LockFile read(const struct stat& info) const;
    Holder byLines(const LockFile& lock) const;
    Holder byFreeFlock(const LockFile& lock) const;
    QByteArray path;
    int fd = -1;
    bool writable = false;
};

Look::Look(const QByteArray& lockPath) : path(lockPath) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        holder = errno == ENOENT ? Holder::none : Holder::notAFile;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        holder = Holder::notAFile;
        return;
    }
    if (!open()) {
        holder = errno == ENOENT ? Holder::none : errno == ELOOP ? Holder::notAFile : byLines(read(info));
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        holder = Holder::notAFile;
        return;
    }
    switch (tryFlock(fd, writable)) {
    case Flock::held:
        holder = Holder::live;
        return;
    case Flock::taken:
        holder = byFreeFlock(read(info));
        return;
    case Flock::none:
        holder = byLines(read(info));
        return;
    case Flock::unasked: {
        const LockFile lock = read(info);
        holder = byBoth(byLines(lock), lock.age);
        return;
    }
    }
}

// For writing where it may be, so that a file system whose exclusive flock needs that still answers; else
// for reading (another user's lock).
bool Look::open() {
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    fd = ::open(path.constData(), O_RDWR | flags);
    writable = fd >= 0;
    if (fd < 0 && errno != ENOENT && errno != ELOOP) fd = ::open(path.constData(), O_RDONLY | flags);
    return fd >= 0;
}

LockFile Look::read(const struct stat& info) const {
    LockFile lock = lockFileOf(info);
    char text[4096];
    const ssize_t n = fd >= 0 ? ::read(fd, text, sizeof text) : -1;
    if (n >= 0) lock.head = QByteArray(text, n);
    return lock;
}

Holder Look::byLines(const LockFile& lock) const {
    const std::optional<Owner> owner = ownerIn(lock.head);
    if (owner && ofThisHost(*owner)) return holderOnThisHost(*owner, lock);
    return byAge(lock.age); // another host, or no process named
}

Holder Look::byFreeFlock(const LockFile& lock) const {
    const std::optional<Owner> owner = ownerIn(lock.head);
    if (!owner)
        return lock.head ? Holder::gone : byAge(lock.age); // no process named: killed before its lines
    if (!ofThisHost(*owner)) return byAge(lock.age);
    return owner->flocked ? Holder::gone : holderOnThisHost(*owner, lock);
}

bool Look::removeLeftOver() const {
    if (fd >= 0 && !names(path, fd)) return true;
    return storeCalls().unlink(path.constData()) == 0 || errno == ENOENT;
}

// Why no lock file could be made at `path`.
LockTrouble notMade(Made made, const QByteArray& path) {
    return {made == Made::full ? LockTrouble::folderFull : LockTrouble::cannotBeMade, path};
}

// Two processes that find the same lock left over must not both remove it: the second would remove the lock
// that the first has taken since. So a lock is cleared only under a second lock beside it, and looked at
// again there. Nothing met when the lock is gone now; else what keeps it (then the caller waits before it
// tries again, as for a held lock).
LockTrouble clear(const QByteArray& path) {
    const QByteArray clearing = QFile::encodeName(StoreLock::clearingPathOf(QFile::decodeName(path)));
    int fd = -1;
    const Made made = make(clearing, fd);
    switch (made) {
    case Made::made: {
        LockTrouble trouble;
        {
            const Look lock(path);
            if (lock.holder == Holder::live) trouble = LockTrouble{LockTrouble::held, path};
            if (lock.holder == Holder::notAFile) trouble = LockTrouble{LockTrouble::notAFile, path};
            if (lock.holder == Holder::gone && !lock.removeLeftOver())
                trouble = LockTrouble{LockTrouble::cannotBeCleared, path};
        }
        release(clearing, fd);
        return trouble;
    }
    case Made::exists: { // left by a process that died while it cleared? The same rule as for a lock.
        const Look other(clearing);
        if (other.holder == Holder::notAFile) return LockTrouble{LockTrouble::notAFile, clearing};
        if (other.holder == Holder::gone && !other.removeLeftOver())
            return LockTrouble{LockTrouble::cannotBeCleared, clearing};
        return LockTrouble{LockTrouble::held, clearing};
    }
    case Made::failed:
    case Made::full:
        break;
    }
    return notMade(made, clearing);
}

// What keeps a lock that is there from being taken now, clearing it when it is left over: nothing when it
// is gone now.
LockTrouble meet(const QByteArray& path) {
    Holder holder = Holder::none;
    { // the look ends here, with the flock it took: the clearing looks again under its own lock
        const Look lock(path);
        holder = lock.holder;
    }
    switch (holder) {
    case Holder::none:
        return {};
    case Holder::live:
        return LockTrouble{LockTrouble::held, path};
    case Holder::notAFile:
        return LockTrouble{LockTrouble::notAFile, path};
    case Holder::gone:
        return clear(path);
    }
    return {};
}

LockClock realClock() {
    return LockClock{
        [] { return steady_clock::now(); },
        [](steady_clock::duration time) { std::this_thread::sleep_for(time); },
    };
}

} // namespace

ProcessLooks& processLooks() {
    static ProcessLooks looks = realLooks();
    return looks;
}

LockClock& lockClock() {
    static LockClock clock = realClock();
    return clock;
}

std::unique_ptr<StoreLock> StoreLock::take(const QString& path, milliseconds wait) {
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = lockClock().now() + wait;
    LockTrouble trouble;
    for (;;) {
        int fd = -1;
        const Made made = make(name, fd);
        switch (made) {
        case Made::made:
            return std::unique_ptr<StoreLock>(new StoreLock(name, fd));
        case Made::failed:
        case Made::full:
            trouble = notMade(made, name);
            break;
        case Made::exists:
            trouble = meet(name);
            break;
        }
        if (trouble.what == LockTrouble::none) continue; // cleared: try again at once
        const auto now = lockClock().now();
        const bool final = trouble.what == LockTrouble::cannotBeMade ||
                           trouble.what == LockTrouble::folderFull || trouble.what == LockTrouble::notAFile;
        if (final || now >= deadline) return nullptr;
        lockClock().sleep(std::min<steady_clock::duration>(kRetry, deadline - now));
    }
}

LockTrouble StoreLock::probe(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = -1;
        const Made made = make(name, fd);
        switch (made) {
        case Made::made:
            release(name, fd);
            return {};
        case Made::failed:
        case Made::full:
            return notMade(made, name);
        case Made::exists:
            break;
        }
        const LockTrouble trouble = meet(name);
        if (trouble.what != LockTrouble::none) return trouble;
    }
    return {LockTrouble::held, name}; // taken by others as fast as it is freed
}

void StoreLock::removeIfLeftOver(const QString& path, seconds age) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        std::abs(::time(nullptr) - info.st_mtime) <= age.count())
        return;
    const Look look(name);
    if (look.holder == Holder::gone) look.removeLeftOver();
}

StoreLock::~StoreLock() {
    release(path, fd);
}

} // namespace zrn
