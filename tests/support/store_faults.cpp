#include "store_faults.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace zrn::test {

namespace {

// Enough to be a part of any record, never a whole one.
constexpr size_t kFirstPart = 16;

} // namespace

StoreFaults::StoreFaults(const QString& storePath) : file(QFile::encodeName(storePath)), saved(storeCalls()) {
    StoreCalls& calls = storeCalls();
    calls.open = [this](const char* path, int flags, mode_t mode) {
        const bool reading = path == file && (flags & O_ACCMODE) == O_RDONLY && takesReadFault();
        if (reading && readFault == ReadFault::openFails) {
            errno = openError;
            return -1;
        }
        const int fd = saved.open(path, flags, mode);
        if (fd >= 0 && reading) faultyReads.insert(fd, 0);
        if (fd >= 0 && isNewFile(path)) newFiles.insert(fd);
        return fd;
    };
    calls.read = [this](int fd, void* buffer, size_t size) -> ssize_t {
        const auto found = faultyReads.find(fd);
        if (found == faultyReads.end()) return saved.read(fd, buffer, size);
        if ((*found)++ == 0) return saved.read(fd, buffer, std::min(size, kFirstPart));
        if (readFault == ReadFault::readsShort) return 0;
        errno = EIO;
        return -1;
    };
    calls.fsync = [this](int fd) {
        if (failSyncOfNewFile && newFiles.contains(fd)) {
            errno = EIO;
            return -1;
        }
        return saved.fsync(fd);
    };
    calls.close = [this](int fd) {
        faultyReads.remove(fd);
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

bool StoreFaults::takesReadFault() {
    if (readFault == ReadFault::none || readsLeft == 0) return false;
    if (readsLeft > 0) --readsLeft;
    return true;
}

// "<store>.XXXXXX"
bool StoreFaults::isNewFile(const char* path) const {
    const QByteArray name(path);
    return name.size() == file.size() + 7 && name.startsWith(file + '.') && !name.endsWith(".lock");
}

} // namespace zrn::test
