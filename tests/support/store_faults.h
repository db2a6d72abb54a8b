#pragma once
// The faults a failing disk gives the store's own system calls, for as long as the object lives.
#include "store/store_file.h"
#include "store/store_lock.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <functional>

namespace zrn::test {

enum class ReadFault {
    none,
    openFails,   // the open of the store's file fails with openError
    readFails,   // a first part is read, then the read fails
    readsShort,  // a first part is read, then the file seems to end
    interrupted, // the first read is interrupted by a signal, the next ones read on
};

// An exclusive flock that needs a descriptor open for writing, as an NFS client emulates flock by locking
// byte ranges: on a descriptor open for reading only it fails with EBADF.
int flockNeedingWrite(int fd, int operation);

class StoreFaults {
public:
    explicit StoreFaults(const QString& storePath);
    StoreFaults(const StoreFaults&) = delete;
    StoreFaults& operator=(const StoreFaults&) = delete;
    ~StoreFaults();

    // Reads of the store's file that go wrong: the next `times` opens of it (-1: every one from now).
    void failReads(ReadFault fault, int times = -1, int error = EIO);
    // The new file that would replace the store: its sync or its close fails.
    bool failSyncOfNewFile = false;
    bool failCloseOfNewFile = false;
    // The sync of the folder after the rename fails.
    bool failSyncOfFolder = false;
    // Errors (0: none) of the calls that make and remove the store's lock: every link, the writes of the
    // files that hold a lock's lines, the removal of those files, the removal of the lock itself.
    int linkError = 0;
    int lockLinesWriteError = 0;
    int lockLinesUnlinkError = 0;
    int lockUnlinkError = 0;
    // Run after each link that succeeds (with its new name), and before the rename of the new file.
    std::function<void(const QByteArray& to)> afterLink;
    std::function<void()> beforeRename;
    // Run before each flock, with the file it is taken on, and before each unlink, with its name.
    std::function<void(int fd)> beforeFlock;
    std::function<void(const char* path)> beforeUnlink;
    // The file system gives no flock (flock fails with this error; 0: it does), or gives an exclusive one
    // only on a descriptor open for writing (flockNeedingWrite).
    int flockError = 0;
    bool flockNeedsWrite = false;
    // chmod and chown of an open file fail with this error (ENOSYS: a file system without modes or owners).
    int modeError = 0;

private:
    bool takesReadFault();
    bool isNewFile(const char* path) const;
    bool isLockLines(const char* path) const;

    QByteArray file;
    StoreCalls saved;
    ReadFault readFault = ReadFault::none;
    int readsLeft = 0;
    int openError = EIO;
    QHash<int, int> faultyReads; // fd to the reads made of it so far
    QSet<int> newFiles;
    QSet<int> folders;
    QSet<int> lockLines;
};

// A clock that the store's lock waits on, driven by the test: a sleep moves it on at once, so that a save
// that waits its second for a held lock takes no second. For as long as the object lives.
class DrivenLockClock {
public:
    DrivenLockClock();
    DrivenLockClock(const DrivenLockClock&) = delete;
    DrivenLockClock& operator=(const DrivenLockClock&) = delete;
    ~DrivenLockClock();
    // The time the store has slept through, and how many sleeps it took.
    std::chrono::milliseconds slept{0};
    int sleeps = 0;

private:
    LockClock saved;
    std::chrono::steady_clock::time_point now;
};

} // namespace zrn::test
