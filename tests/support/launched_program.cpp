/*
 * Starts the program as a child process with its own settings folder, waits for it to end or fall
 * idle, watches store files through inotify, and builds and reads store contents. LaunchedProgram
 * reaps the child at most once: waitEnd stores its status and sets ended, and the destructor kills
 * and reaps only a child that has not ended.
 */
#include "launched_program.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zrn::test {

using namespace std::chrono;

LaunchedProgram::LaunchedProgram(const QString& config, const char* platform) {
    // These are set in this test process's own environment, which posix_spawn passes on through
    // environ, and they stay set afterwards.
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("SDL_AUDIODRIVER", "dummy");
    char* argv[] = {const_cast<char*>(ZRN_PROGRAM), nullptr};
    if (posix_spawn(&pid, ZRN_PROGRAM, nullptr, nullptr, argv, environ) != 0) pid = -1;
}

LaunchedProgram::~LaunchedProgram() {
    if (pid > 0 && !ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

bool LaunchedProgram::waitEnd(milliseconds limit) {
    const auto until = steady_clock::now() + limit;
    for (;;) {
        // WNOHANG makes waitpid return 0 while the child runs; once it is reaped, ended stops any
        // second waitpid on that pid.
        if (ended || ::waitpid(pid, &status, WNOHANG) == pid) return ended = true;
        if (steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

namespace {

bool sleepsInPoll(pid_t pid) {
    QFile call(QString("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly)) return false;
    // The first space-separated field is the number of the call the thread is in; text that is not
    // a number reads as 0.
    const long number = call.readLine().split(' ').first().toLong();
#ifdef SYS_poll
    // SYS_poll is not defined on every architecture, so there only ppoll counts.
    if (number == SYS_poll) return true;
#endif
    return number == SYS_ppoll;
}

} // namespace

bool LaunchedProgram::waitIdle(milliseconds limit) {
    for (const auto until = steady_clock::now() + limit; steady_clock::now() < until;
         std::this_thread::sleep_for(milliseconds(10)))
        if (sleepsInPoll(pid)) return true;
    return false;
}

FileWatch::FileWatch(const QString& path, uint32_t mask) : fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    // When the watch cannot be added, fd becomes -1 and wait then returns false at once.
    if (fd >= 0 && inotify_add_watch(fd, qPrintable(path), mask) < 0) {
        ::close(fd);
        fd = -1;
    }
}

FileWatch::~FileWatch() {
    if (fd >= 0) ::close(fd);
}

bool FileWatch::wait(milliseconds limit) {
    pollfd ready{fd, POLLIN, 0};
    // The event is never read, so it stays queued and a later wait on the same watch returns at
    // once.
    return fd >= 0 && ::poll(&ready, 1, static_cast<int>(limit.count())) == 1;
}

QString storeFolder(const QString& config) {
    return config + "/zrn";
}

QString storePath(const QString& config) {
    return storeFolder(config) + "/zrn.conf";
}

void writeStore(const QString& config, const QByteArray& content) {
    QDir().mkpath(storeFolder(config));
    QFile file(storePath(config));
    if (file.open(QIODevice::WriteOnly)) file.write(content);
}

// For n = 2 and noteLength 3 the section holds nine keys of 2, bank=2000, currentplayer=Player 2
// and note2=xxx.
QByteArray sixAccountStore(int noteLength) {
    QByteArray text;
    for (int n = 1; n <= 6; ++n) {
        text += "[player" + QByteArray::number(n) + "]\n";
        for (const char* key : {"howmanyspins", "soundonoff", "machinepay", "winroll", "reelspeed",
                                "amountinvested", "wager", "total", "games"})
            text += QByteArray(key) + "=" + QByteArray::number(n) + "\n";
        text +=
            "bank=" + QByteArray::number(n * 1000) + "\ncurrentplayer=Player " + QByteArray::number(n) + "\n";
        text += "note" + QByteArray::number(n) + "=" + QByteArray(noteLength, 'x') + "\n";
    }
    return text + "[notice]\nautoplay=0\n";
}

QByteArray readStore(const QString& config) {
    QFile file(storePath(config));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zrn::test
