#pragma once
// The faults a failing disk gives the store's own system calls, for as long as the object lives.
#include "shell/store_file.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <cerrno>

namespace zrn::test {

enum class ReadFault {
    none,
    openFails,  // the open of the store's file fails with openError
    readFails,  // a first part is read, then the read fails
    readsShort, // a first part is read, then the file seems to end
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

private:
    bool takesReadFault();
    bool isNewFile(const char* path) const;

    QByteArray file;
    StoreCalls saved;
    ReadFault readFault = ReadFault::none;
    int readsLeft = 0;
    int openError = EIO;
    QHash<int, int> faultyReads; // fd to the reads made of it so far
    QSet<int> newFiles;
};

} // namespace zrn::test
