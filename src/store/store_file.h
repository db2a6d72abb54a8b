#pragma once
// Whole-file reads and replaces for the settings file: a replace either finishes or leaves the old file as it
// was, whatever the library or the disk says on the way.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

namespace zrn {

// The system calls through which the store reads and writes its file and its lock, in one place, so that a
// test can make any of them fail as a disk would, or end the process between two of them.
struct StoreCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* from, const char* to)> link;
    std::function<int(const char* path)> unlink;
    std::function<int(int fd, int operation)> flock;
    std::function<int(int fd, mode_t mode)> fchmod;
    std::function<int(int fd, uid_t user, gid_t group)> fchown;
};
// The real calls, unless a test has replaced some of them.
StoreCalls& storeCalls();

// No settings record comes near this; a file larger than it is one that cannot be read, never one that ends
// the program for want of memory.
constexpr qint64 kLargestFile = qint64(256) * 1024 * 1024;

// The file's bytes, empty when it is missing; none when it cannot be opened or read, reads shorter than its
// size, is larger than kLargestFile, or is not a regular file (a FIFO is never waited on). A read that fails
// is never an empty file.
std::optional<QByteArray> readWholeFile(const QString& path);

// Replaces the file by one that holds exactly these bytes: a new file beside it is written, synced and
// closed, each step checked, then renamed over it, and the folder synced. On any failure before the rename
// the old file is untouched and the new one removed. Keeps the old file's permissions (and, saved by root,
// its owner).
bool replaceFile(const QString& path, QByteArrayView bytes);

// Whether a replace of the file at `path` (the end of its links) could get as far as its rename and past it:
// a new file can be made beside it and given the old file's owner and mode, and the folder lets this process
// replace the old file (a folder with the sticky bit, as /tmp, lets only the owners of the file or the folder
// do that). The new file is removed at once.
bool canReplace(const QString& path);

// A new file beside `path`, made exclusively and named "<path>.zrn-save-XXXXXX": the mark tells the store's
// own files from the copies a person keeps beside the record. -1 when none can be made.
int makeFileBeside(const QByteArray& path, QByteArray& name);

// Whether `name` is one that makeFileBeside gives beside a file named `base` (both without folders).
bool isFileMadeBeside(QStringView name, QStringView base);

// Removes the new files that a process ended before their rename left beside `path` (regular files with the
// store's mark), once they are older than `age`: no save in progress is that old. Nothing else is touched.
void removeLeftovers(const QString& path, std::chrono::seconds age);

// Writes all the bytes, however many calls it takes; false on the first error.
bool writeAll(int fd, QByteArrayView bytes);

} // namespace zrn
