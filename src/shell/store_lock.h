#pragma once
// The lock file beside the settings file, which keeps two copies of the machine from writing it at once. It
// holds the holder's process number, program name and host name, a line each, as QLockFile writes them, so
// that this lock and a QLockFile on the same path keep each other out.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

namespace zrn {

class StoreLock {
public:
    // A lock that names another host or no process at all (empty, garbled, unreadable) cannot be checked: it
    // is taken as held until it is older than this, which no save comes near, and as left over after.
    static constexpr std::chrono::seconds uncheckableAge{30};

    // Waits at most `wait` while another running process holds the lock, whatever its age; clears a lock left
    // over by a process that is gone. None when the wait runs out, when the lock path is not a plain file or
    // when the lock file cannot be made.
    static std::unique_ptr<StoreLock> take(const QString& path, std::chrono::milliseconds wait);

    // The lock under which a left-over lock is cleared, beside it.
    static QString clearingPathOf(const QString& path) { return path + QStringLiteral(".rmlock"); }

    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock(); // removes the lock file, unless it is no longer this one

private:
    StoreLock(QByteArray lockPath, int lockFd) : path(std::move(lockPath)), fd(lockFd) {}
    QByteArray path;
    int fd;
};

} // namespace zrn
