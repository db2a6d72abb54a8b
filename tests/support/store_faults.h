#pragma once
// The faults a failing disk gives the store's own system calls, for as long as the object lives.
#include "store/store_file.h"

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

} // namespace zrn::test
