#include "store/store_lock.h"

#include "store/store_file.h"

#include <QFile>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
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

QByteArray ownContents() {
    return QByteArray::number(::getpid()) + '\n' + programAt("self").value_or(QByteArray()) + '\n' +
           hostName() + '\n';
}

enum class Made { made, exists, failed };

Made makeWithoutLink(const QByteArray& path, int& fd) {
    fd = storeCalls().open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == EEXIST ? Made::exists : Made::failed;
    if (writeAll(fd, ownContents())) return Made::made;
    storeCalls().close(fd); // a full disk
    storeCalls().unlink(path.constData());
    return Made::failed;
}

// A lock file never exists without its lines, so that a kill at any moment leaves a lock that names its
// process: they are written into a file of its own, which is then linked to the lock's name (a link, like an
// exclusive open, fails when the name is taken). A file system without links gets the exclusive open.
Made make(const QByteArray& path, int& fd) {
    QByteArray lines;
    fd = makeFileBeside(path, lines);
    if (fd < 0) return Made::failed;
    const bool written = writeAll(fd, ownContents());
    const int linked = written ? storeCalls().link(lines.constData(), path.constData()) : -1;
    const int error = errno;
    storeCalls().unlink(lines.constData());
    if (linked == 0) return Made::made;
    storeCalls().close(fd);
    fd = -1;
    if (!written) return Made::failed; // a full disk
    if (error == EEXIST) return Made::exists;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) return makeWithoutLink(path, fd);
    return Made::failed;
}

// Removes the lock at `path` only while it is still the file this process made: another process may have
// cleared it and taken the name since.
void release(const QByteArray& path, int fd) {
    struct stat mine {};
    struct stat there {};
    if (::fstat(fd, &mine) == 0 && ::lstat(path.constData(), &there) == 0 && mine.st_dev == there.st_dev &&
        mine.st_ino == there.st_ino)
        storeCalls().unlink(path.constData());
    storeCalls().close(fd);
}

enum class Holder { none, live, gone, notAFile };

struct Owner {
    pid_t pid = 0;
    QByteArray program;
    QByteArray host;
};

// The first lines of a lock file; none when it names no process.
std::optional<Owner> ownerIn(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0 || pid != pid_t(pid) || lines.size() < 3) return std::nullopt;
    return Owner{pid_t(pid), lines[1], lines[2]};
}

// The lock file as it is: its owner, its age and its first lines. A FIFO or a link is never opened.
struct LockFile {
    bool regular = false;
    uid_t user = 0;
    seconds age{0};
    std::optional<QByteArray> head; // none when it cannot be read
};

LockFile lockFileOf(const struct stat& info) {
    return {S_ISREG(info.st_mode), info.st_uid, seconds(std::abs(::time(nullptr) - info.st_mtime)), {}};
}

// What the file opened holds is what is judged: the name may have been replaced since it was looked at.
std::optional<LockFile> lockFileAt(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) return std::nullopt;
    LockFile lock = lockFileOf(info);
    const int fd =
        lock.regular ? ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) return lock;
    char text[4096];
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        lock = lockFileOf(info);
        const ssize_t n = ::read(fd, text, sizeof text);
        if (n >= 0) lock.head = QByteArray(text, n);
    }
    ::close(fd);
    return lock;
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

Holder holderOf(const QByteArray& path) {
    const std::optional<LockFile> lock = lockFileAt(path);
    if (!lock) return errno == ENOENT ? Holder::none : Holder::notAFile;
    if (!lock->regular) return Holder::notAFile;
    const std::optional<Owner> owner = lock->head ? ownerIn(*lock->head) : std::nullopt;
    if (owner && (owner->host.isEmpty() || owner->host == hostName())) return holderOnThisHost(*owner, *lock);
    return byAge(lock->age); // another host, or no process named
}

// Gone when it could be removed, or was removed by another process meanwhile.
bool remove(const QByteArray& path) {
    return storeCalls().unlink(path.constData()) == 0 || errno == ENOENT;
}

// Two processes that find the same lock left over must not both remove it: the second would remove the lock
// that the first has taken since. So a lock is cleared only under a second lock beside it, and looked at
// again there. True when the lock is gone now; false when it is held, or cannot be removed (then the caller
// waits before it tries again, as for a held lock).
bool clear(const QByteArray& path) {
    const QByteArray clearing = QFile::encodeName(StoreLock::clearingPathOf(QFile::decodeName(path)));
    int fd = -1;
    switch (make(clearing, fd)) {
    case Made::made: {
        const Holder holder = holderOf(path);
        const bool gone = holder == Holder::none || (holder == Holder::gone && remove(path));
        release(clearing, fd);
        return gone;
    }
    case Made::exists: // left by a process that died while it cleared? The same rule as for a lock.
        if (holderOf(clearing) == Holder::gone) remove(clearing);
        return false;
    case Made::failed:
        return false;
    }
    return false;
}

} // namespace

ProcessLooks& processLooks() {
    static ProcessLooks looks = realLooks();
    return looks;
}

std::unique_ptr<StoreLock> StoreLock::take(const QString& path, milliseconds wait) {
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = steady_clock::now() + wait;
    for (;;) {
        int fd = -1;
        switch (make(name, fd)) {
        case Made::made:
            return std::unique_ptr<StoreLock>(new StoreLock(name, fd));
        case Made::failed:
            return nullptr;
        case Made::exists:
            break;
        }
        const Holder holder = holderOf(name);
        if (holder == Holder::notAFile) return nullptr;
        const bool cleared = holder == Holder::none || (holder == Holder::gone && clear(name));
        const auto now = steady_clock::now();
        if (now >= deadline) return nullptr;
        if (!cleared) std::this_thread::sleep_for(std::min<steady_clock::duration>(kRetry, deadline - now));
    }
}

bool StoreLock::canBeMade(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    switch (make(name, fd)) {
    case Made::made:
        release(name, fd);
        return true;
    case Made::exists:
        return true;
    case Made::failed:
        return false;
    }
    return false;
}

StoreLock::~StoreLock() {
    release(path, fd);
}

} // namespace zrn
