#include "shell/store_lock.h"

#include "shell/store_file.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zrn {

namespace {

using namespace std::chrono;

// How often a held lock is looked at again.
constexpr milliseconds kRetry(20);

// The name of the program a process runs, as QLockFile records it: its file name, without the mark that the
// file was replaced while it runs. Empty when it cannot be read.
QByteArray programOf(const QByteArray& process) {
    char target[4096];
    const ssize_t n = ::readlink("/proc/" + process + "/exe", target, sizeof target - 1);
    if (n <= 0) return {};
    QByteArray name = QByteArray(target, n);
    name = name.mid(name.lastIndexOf('/') + 1);
    if (name.endsWith(" (deleted)")) name.chop(10);
    return name;
}

QByteArray hostName() {
    return QSysInfo::machineHostName().toUtf8();
}

QByteArray ownContents() {
    return QByteArray::number(::getpid()) + '\n' + programOf("self") + '\n' + hostName() + '\n';
}

enum class Made { made, exists, failed };

Made makeWithoutLink(const QByteArray& path, int& fd) {
    fd = storeCalls().open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == EEXIST ? Made::exists : Made::failed;
    if (writeAll(fd, ownContents())) return Made::made;
    storeCalls().close(fd); // a full disk
    ::unlink(path.constData());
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
    ::unlink(lines.constData());
    if (linked == 0) return Made::made;
    storeCalls().close(fd);
    fd = -1;
    if (!written) return Made::failed; // a full disk
    if (error == EEXIST) return Made::exists;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) return makeWithoutLink(path, fd);
    return Made::failed;
}

enum class Holder { none, live, gone, notAFile };

struct Owner {
    qint64 pid = 0;
    QByteArray program;
    QByteArray host;
};

// The first lines of a lock file; none when it names no process.
std::optional<Owner> ownerIn(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0 || pid != pid_t(pid) || lines.size() < 3) return std::nullopt;
    return Owner{pid, lines[1], lines[2]};
}

// The start of a lock file that is a plain file; a FIFO or a link is never opened.
std::optional<QByteArray> headOf(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char text[4096];
    ssize_t n = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) n = ::read(fd, text, sizeof text);
    ::close(fd);
    return n < 0 ? std::nullopt : std::optional(QByteArray(text, n));
}

// The effective user of a running process; none when it cannot be read.
std::optional<uid_t> userOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uid_t effective = ids.size() > 1 ? ids[1].toUInt(&ok) : 0;
        return ok ? std::optional(effective) : std::nullopt;
    }
    return std::nullopt;
}

// On this host a lock is held while the process it names runs the program it names. Between saves this
// process holds no lock, so one that names it is left from an earlier process with the same number. The
// lock sits in our own folder and is made by our own user, so a process of another user that has its number
// now is not its holder either.
Holder holderOnThisHost(const Owner& owner) {
    if (owner.pid == ::getpid()) return Holder::gone;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno == ESRCH) return Holder::gone;
    const std::optional<uid_t> user = userOf(owner.pid);
    if (user && *user != ::geteuid()) return Holder::gone;
    const QByteArray running = programOf(QByteArray::number(owner.pid));
    return running.isEmpty() || owner.program.isEmpty() || running == owner.program ? Holder::live
                                                                                    : Holder::gone;
}

Holder holderOf(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) return errno == ENOENT ? Holder::none : Holder::notAFile;
    if (!S_ISREG(info.st_mode)) return Holder::notAFile;
    const std::optional<QByteArray> text = headOf(path);
    const std::optional<Owner> owner = text ? ownerIn(*text) : std::nullopt;
    if (owner && (owner->host.isEmpty() || owner->host == hostName())) return holderOnThisHost(*owner);
    const seconds age(std::abs(::time(nullptr) - info.st_mtime));
    return age > StoreLock::uncheckableAge ? Holder::gone : Holder::live;
}

// Two processes that find the same lock left over must not both remove it: the second would remove the lock
// that the first has taken since. So a lock is cleared only under a second lock beside it, and looked at
// again there. True when the lock is gone now.
bool clear(const QByteArray& path) {
    const QByteArray clearing = QFile::encodeName(StoreLock::clearingPathOf(QFile::decodeName(path)));
    int fd = -1;
    switch (make(clearing, fd)) {
    case Made::made: {
        const Holder holder = holderOf(path);
        if (holder == Holder::gone) ::unlink(path.constData());
        storeCalls().close(fd);
        ::unlink(clearing.constData());
        return holder == Holder::gone || holder == Holder::none;
    }
    case Made::exists: // left by a process that died while it cleared? The same rule as for a lock.
        if (holderOf(clearing) == Holder::gone) ::unlink(clearing.constData());
        return false;
    case Made::failed:
        return false;
    }
    return false;
}

} // namespace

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
        const bool cleared = (holder == Holder::gone && clear(name)) || holder == Holder::none;
        const auto now = steady_clock::now();
        if (now >= deadline) return nullptr;
        if (!cleared) std::this_thread::sleep_for(std::min<steady_clock::duration>(kRetry, deadline - now));
    }
}

StoreLock::~StoreLock() {
    struct stat mine {};
    struct stat there {};
    if (::fstat(fd, &mine) == 0 && ::lstat(path.constData(), &there) == 0 && mine.st_dev == there.st_dev &&
        mine.st_ino == there.st_ino)
        ::unlink(path.constData());
    storeCalls().close(fd);
}

} // namespace zrn
