#pragma once
// The lock file beside the settings file, which keeps two copies of the machine from writing it at once. It
// holds the holder's process number, program name and host name, a line each, as QLockFile writes them, so
// that this lock and a QLockFile on the same path keep each other out.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace zrn {

// What the store learns of another process, in one place, so that a test can give any answer a system gives.
struct ProcessLooks {
    std::function<int(pid_t)> signal;                       // 0 when kill(pid, 0) succeeds, else its error
    std::function<std::optional<QByteArray>(pid_t)> status; // /proc/<pid>/status; none when hidden
    std::function<std::optional<QByteArray>(pid_t)>
        program; // the file name of what it runs; none when hidden
};
// The real look-ups, unless a test has replaced some of them.
ProcessLooks& processLooks();

class StoreLock {
public:
    // A lock that cannot be checked (another host, no process named, a process that cannot be looked at) is
    // taken as held until it is older than this, which no save comes near, and as left over after.
    static constexpr std::chrono::seconds uncheckableAge{30};

    // Waits at most `wait` while another running process holds the lock; clears a lock left over by a
    // process that is gone. None when the wait runs out, when the lock path is not a plain file or when the
    // lock file cannot be made.
    static std::unique_ptr<StoreLock> take(const QString& path, std::chrono::milliseconds wait);

    // Whether a lock can be made at this path: one is made and removed at once. A lock that is there already
    // says nothing against it.
    static bool canBeMade(const QString& path);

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
