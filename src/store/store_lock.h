#pragma once
// The lock file beside the settings file, which keeps two copies of the machine from writing it at once. Its
// holder keeps an exclusive flock on it for the lock's whole life, so the kernel says whether it is held,
// whatever process numbers mean to whoever looks (another PID namespace, a number used again). It also
// holds the holder's process number, program name and host name, a line each, as QLockFile writes them, and
// a fourth line that says the holder keeps the flock. A free flock proves a lock left over only where it can:
// the lines of an older build's lock, another program's or another host's still count.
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

// The time a save waits for the lock, and its sleeps between two looks, in one place, so that a test can
// drive them.
struct LockClock {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::steady_clock::duration)> sleep;
};
// The real clock, unless a test has replaced it.
LockClock& lockClock();

// What a save met at the lock when it could not take it, and the file it is about (the lock or its clearing
// lock).
struct LockTrouble {
    enum What {
        none,           // nothing: the lock could be taken
        held,           // a running copy of the machine holds it
        notAFile,       // a folder, a FIFO or a link is in its place
        cannotBeMade,   // no lock file can be made in the folder
        folderFull,     // nor can one for want of room: the disk or the user's quota is full
        cannotBeCleared // a lock left over there cannot be removed
    };
    What what = none;
    QByteArray path;
};

class StoreLock {
public:
    // A lock that cannot be checked (another host, whose flocks may stay on it; where the file system gives
    // no flock, no process named or a process that cannot be looked at) is taken as held until it is older
    // than this, which no save comes near, and as left over after.
    static constexpr std::chrono::seconds uncheckableAge{30};

    // Waits at most `wait` while another running copy holds the lock; clears a lock left over by one that
    // has ended. None when the wait runs out, when the lock path is not a plain file or when the lock file
    // cannot be made.
    static std::unique_ptr<StoreLock> take(const QString& path, std::chrono::milliseconds wait);

    // What a save would meet at the lock now, without waiting: a lock left over is cleared as a save clears
    // it, and a lock made is removed at once. A lock held says nothing against later saves.
    static LockTrouble probe(const QString& path);

    // Removes a clearing lock (or a lock) left without its holder, once it is older than `age`.
    static void removeIfLeftOver(const QString& path, std::chrono::seconds age);

    // The lock under which a left-over lock is cleared, beside it.
    static QString clearingPathOf(const QString& path) { return path + QStringLiteral(".rmlock"); }

    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock(); // removes the lock file, unless it is no longer this one, then frees its flock

private:
    StoreLock(QByteArray lockPath, int lockFd) : path(std::move(lockPath)), fd(lockFd) {}
    QByteArray path;
    int fd;
};

} // namespace zrn
