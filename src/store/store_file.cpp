#include "store/store_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zrn {

namespace {

constexpr char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameLength = 6;
// Between the file's name and the random letters of a file the store makes beside it.
constexpr char kMark[] = ".zrn-save-";

StoreCalls realCalls() {
    return StoreCalls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); },
        [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* from, const char* to) { return ::link(from, to); },
        [](const char* path) { return ::unlink(path); },
        [](int fd, int operation) { return ::flock(fd, operation); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd, uid_t user, gid_t group) { return ::fchown(fd, user, group); },
    };
}

// A rename lasts only once its folder is synced; a file system that cannot sync a folder has nothing to sync.
bool syncFolder(const QByteArray& folder) {
    const int fd = storeCalls().open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool synced = storeCalls().fsync(fd) == 0 || errno == EINVAL;
    return storeCalls().close(fd) == 0 && synced;
}

// Reads to the end; false on an error, when the file ends before the size it had when opened, or when it
// grows past it (it is being replaced: read again).
bool readAll(int fd, qint64 size, QByteArray& bytes) {
    if (size > kLargestFile) return false;
    try {
        bytes.reserve(qsizetype(size));
        char chunk[65536];
        for (;;) {
            const ssize_t n = storeCalls().read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return bytes.size() == size;
            if (bytes.size() + n > size) return false;
            bytes.append(chunk, n);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The new file takes the old one's permissions, and, when root saves a record another user owns (a copy of
// the machine run as root on a player's settings), its owner: else the player could no longer read it. Only
// what differs is changed, so that a file system without modes or owners (a FAT) takes a save that needs
// neither.
bool keepsOwnerAndMode(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    const bool sameOwner = made.st_uid == old.st_uid && made.st_gid == old.st_gid;
    const bool owned = ::geteuid() != 0 || sameOwner || storeCalls().fchown(fd, old.st_uid, old.st_gid) == 0;
    const bool sameMode = (made.st_mode & 07777) == (old.st_mode & 07777);
    return owned && (sameMode || storeCalls().fchmod(fd, old.st_mode & 07777) == 0);
}

// Whether the process may act on files it does not own (CAP_FOWNER), as the kernel tells it.
bool ownsEveryFile() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return ::geteuid() == 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("CapEff:")) continue;
        bool ok = false;
        const qulonglong capabilities = line.mid(7).trimmed().toULongLong(&ok, 16);
        constexpr qulonglong kFileOwner = 1ULL << 3;
        return ok ? (capabilities & kFileOwner) != 0 : ::geteuid() == 0;
    }
    return ::geteuid() == 0;
}

// Whether this process may remove or replace the entry `info` in `folder`, as far as the sticky bit (as on
// /tmp) is concerned: only the owners of the entry or of the folder may there.
bool mayRemoveFrom(const struct stat& folder, const struct stat& info) {
    if (!(folder.st_mode & S_ISVTX)) return true;
    const uid_t user = ::geteuid();
    return info.st_uid == user || folder.st_uid == user || ownsEveryFile();
}

// Removes the regular file at `path` once it is older than `age`; true when it did.
bool removeIfOlder(const QString& path, std::chrono::seconds age) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // A time in the future is as far from now: the clocks of two hosts can disagree.
    return ::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           std::abs(::time(nullptr) - info.st_mtime) > age.count() &&
           storeCalls().unlink(name.constData()) == 0;
}

} // namespace

StoreCalls& storeCalls() {
    static StoreCalls calls = realCalls();
    return calls;
}

bool writeAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            storeCalls().write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

std::optional<QByteArray> readWholeFile(const QString& path) {
    const int fd =
        storeCalls().open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return errno == ENOENT ? std::optional(QByteArray()) : std::nullopt;
    struct stat info {};
    QByteArray bytes;
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, info.st_size, bytes);
    storeCalls().close(fd);
    return read ? std::optional(std::move(bytes)) : std::nullopt;
}

bool isFileMadeBeside(QStringView name, QStringView base) {
    const qsizetype markLength = qsizetype(sizeof kMark) - 1;
    if (name.size() != base.size() + markLength + kNameLength || !name.startsWith(base) ||
        name.sliced(base.size(), markLength) != QLatin1String(kMark))
        return false;
    for (const QChar c : name.last(kNameLength))
        if (c.unicode() > 0x7F || !std::strchr(kNameLetters, char(c.unicode()))) return false;
    return true;
}

int makeFileBeside(const QByteArray& path, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + kMark;
        for (int i = 0; i < kNameLength; ++i)
            name += kNameLetters[QRandomGenerator::global()->bounded(int(sizeof kNameLetters) - 1)];
        const int fd =
            storeCalls().open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Like the file it replaces, the new file is named after it, in the same folder, so that the rename stays
// within one file system.
bool replaceFile(const QString& path, QByteArrayView bytes) {
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    QByteArray name;
    const int fd = makeFileBeside(target, name);
    if (fd < 0) return false;
    bool ok = (!existed || keepsOwnerAndMode(fd, old)) && writeAll(fd, bytes) && storeCalls().fsync(fd) == 0;
    ok = storeCalls().close(fd) == 0 && ok; // a network file system may report a failed write only here
    ok = ok && storeCalls().rename(name.constData(), target.constData()) == 0;
    if (!ok) {
        storeCalls().unlink(name.constData());
        return false;
    }
    return syncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
}

bool canReplace(const QString& path) {
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    if (::stat(target.constData(), &old) != 0) return errno == ENOENT;
    struct stat folder {};
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0 ||
        !mayRemoveFrom(folder, old))
        return false;
    QByteArray name;
    const int fd = makeFileBeside(target, name);
    if (fd < 0) return false;
    const bool kept = keepsOwnerAndMode(fd, old);
    storeCalls().close(fd);
    storeCalls().unlink(name.constData());
    return kept;
}

void removeLeftovers(const QString& path, std::chrono::seconds age) {
    const QFileInfo file(path);
    const QString base = file.fileName();
    const QDir folder = file.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isFileMadeBeside(name, base)) removeIfOlder(folder.filePath(name), age);
}

} // namespace zrn
