/*
 * Replaces each system call in the store's call table with a wrapper that injects the configured
 * errors, keeps the table it found in saved and hands every call it lets through to that table;
 * the destructor puts the table back. Descriptors are tagged when opened (reads to fail, files
 * made beside the store, folders, lock-line files), and close drops the tags. DrivenLockClock
 * swaps the lock's clock the same way, with a time that only its own sleeps move forward.
 */
#include "store_faults.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zrn::test {

namespace {

// Enough to be a part of any record, never a whole one.
constexpr size_t kFirstPart = 16;

} // namespace

// Only an exclusive request on a read-only descriptor is refused; shared locks, unlocks and
// writable descriptors go straight to the real flock.
int flockNeedingWrite(int fd, int operation) {
    if ((operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return ::flock(fd, operation);
}

// saved copies the table as it stands, so whatever was installed before this object is what every
// passed-through call uses and what the destructor restores.
StoreFaults::StoreFaults(const QString& storePath) : file(QFile::encodeName(storePath)), saved(storeCalls()) {
    StoreCalls& calls = storeCalls();
    calls.open = [this](const char* path, int flags, mode_t mode) {
        // A read fault is spent only on read-only opens of the store's own path, and
        // takesReadFault counts one off for each such open, even when the real open then fails.
        const bool reading = path == file && (flags & O_ACCMODE) == O_RDONLY && takesReadFault();
        if (reading && readFault == ReadFault::openFails) {
            errno = openError;
            return -1;
        }
        const int fd = saved.open(path, flags, mode);
        // The count starts at 0 so the read wrapper can tell this descriptor's first read from
        // later ones.
        if (fd >= 0 && reading) faultyReads.insert(fd, 0);
        if (fd >= 0 && isNewFile(path)) newFiles.insert(fd);
        if (fd >= 0 && (flags & O_DIRECTORY)) folders.insert(fd);
        if (fd >= 0 && isLockLines(path)) lockLines.insert(fd);
        return fd;
    };
    // Example with readFails: a 100-byte request first returns at most 16 bytes (kFirstPart), and
    // the next read fails with EIO; with readsShort the next read returns 0, as at end of file;
    // with interrupted only the first read fails, with EINTR.
    calls.read = [this](int fd, void* buffer, size_t size) -> ssize_t {
        const auto found = faultyReads.find(fd);
        if (found == faultyReads.end()) return saved.read(fd, buffer, size);
        if (readFault == ReadFault::interrupted) {
            if ((*found)++ > 0) return saved.read(fd, buffer, size);
            errno = EINTR;
            return -1;
        }
        if ((*found)++ == 0) return saved.read(fd, buffer, std::min(size, kFirstPart));
        if (readFault == ReadFault::readsShort) return 0;
        errno = EIO;
        return -1;
    };
    calls.write = [this](int fd, const void* buffer, size_t size) -> ssize_t {
        if (lockLinesWriteError == 0 || !lockLines.contains(fd)) return saved.write(fd, buffer, size);
        errno = lockLinesWriteError;
        return -1;
    };
    calls.link = [this](const char* from, const char* to) {
        if (linkError != 0) {
            errno = linkError;
            return -1;
        }
        const int result = saved.link(from, to);
        // afterLink runs only after a link succeeds, and gets the link's new name.
        if (result == 0 && afterLink) afterLink(to);
        return result;
    };
    calls.unlink = [this](const char* path) {
        if (beforeUnlink) beforeUnlink(path);
        // Lock-line files are matched first, then the lock itself by the store's name plus .lock;
        // any other unlink passes through.
        const int error = isLockLines(path)        ? lockLinesUnlinkError
                          : path == file + ".lock" ? lockUnlinkError
                                                   : 0;
        if (error == 0) return saved.unlink(path);
        errno = error;
        return -1;
    };
    calls.rename = [this](const char* from, const char* to) {
        if (beforeRename) beforeRename();
        return saved.rename(from, to);
    };
    calls.fsync = [this](int fd) {
        if (failSyncOfFolder && folders.contains(fd)) {
            errno = EIO;
            return -1;
        }
        if (failSyncOfNewFile && newFiles.contains(fd)) {
            errno = EIO;
            return -1;
        }
        return saved.fsync(fd);
    };
    calls.flock = [this](int fd, int operation) {
        if (beforeFlock) beforeFlock(fd);
        // flockNeedsWrite takes precedence over flockError.
        if (flockNeedsWrite) return flockNeedingWrite(fd, operation);
        if (flockError == 0) return saved.flock(fd, operation);
        errno = flockError;
        return -1;
    };
    // modeError fails chmod and chown alike.
    calls.fchmod = [this](int fd, mode_t mode) {
        if (modeError == 0) return saved.fchmod(fd, mode);
        errno = modeError;
        return -1;
    };
    calls.fchown = [this](int fd, uid_t user, gid_t group) {
        if (modeError == 0) return saved.fchown(fd, user, group);
        errno = modeError;
        return -1;
    };
    // The read, folder and lock-line tags are dropped before the real close, since the next open
    // may get the same number; a close made to fail still closes for real, and only its result
    // becomes EIO.
    calls.close = [this](int fd) {
        faultyReads.remove(fd);
        folders.remove(fd);
        lockLines.remove(fd);
        const bool fail = failCloseOfNewFile && newFiles.remove(fd);
        const int result = saved.close(fd);
        if (!fail) return result;
        errno = EIO;
        return -1;
    };
}

StoreFaults::~StoreFaults() {
    storeCalls() = saved;
}

void StoreFaults::failReads(ReadFault fault, int times, int error) {
    readFault = fault;
    readsLeft = times;
    openError = error;
}

// readsLeft -1 never reaches 0 and is never decremented, so every open takes the fault. Example:
// failReads(ReadFault::readFails, 2) faults the next two opens, and the third reads normally.
bool StoreFaults::takesReadFault() {
    if (readFault == ReadFault::none || readsLeft == 0) return false;
    if (readsLeft > 0) --readsLeft;
    return true;
}

// Only bare file names are compared, so the folders in the path play no part.
bool StoreFaults::isNewFile(const char* path) const {
    const QFileInfo name(QFile::decodeName(path));
    return isFileMadeBeside(name.fileName(), QFileInfo(QFile::decodeName(file)).fileName());
}

// The files that a lock's or a clearing lock's lines are written into before the link.
bool StoreFaults::isLockLines(const char* path) const {
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    const QString lock = QFileInfo(QFile::decodeName(file)).fileName() + ".lock";
    // Both the lock's name and the clearing lock's name (.lock.rmlock) are tried.
    return isFileMadeBeside(name, lock) || isFileMadeBeside(name, lock + ".rmlock");
}

// now starts at the real time and moves only when the store sleeps; each sleep returns at once
// after adding its length to now, to slept (cut to whole milliseconds) and one to sleeps.
DrivenLockClock::DrivenLockClock() : saved(lockClock()), now(std::chrono::steady_clock::now()) {
    lockClock() = LockClock{
        [this] { return now; },
        [this](std::chrono::steady_clock::duration time) {
            now += time;
            slept += std::chrono::duration_cast<std::chrono::milliseconds>(time);
            ++sleeps;
        },
    };
}

DrivenLockClock::~DrivenLockClock() {
    lockClock() = saved;
}

} // namespace zrn::test
