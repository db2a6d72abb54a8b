#pragma once
// The program itself, started as a child process with a settings folder of its own, for the tests of how
// the process ends. Tests that use it define ZRN_PROGRAM (see tests/CMakeLists.txt).
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <sys/types.h>

namespace zrn::test {

// Generous: sanitizer builds on a busy machine start slowly.
constexpr std::chrono::seconds kPrompt(20);

class LaunchedProgram {
public:
    // Starts the program on the given Qt platform (the display is the one in $DISPLAY), silent.
    explicit LaunchedProgram(const QString& config, const char* platform = "offscreen");
    ~LaunchedProgram(); // kills a program that is still running
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // Waits until the process ends, at most `limit`.
    bool waitEnd(std::chrono::milliseconds limit);
    // Waits until its start-up is over: the main thread sleeps in its event loop's poll.
    bool waitIdle(std::chrono::milliseconds limit);

    pid_t pid = -1;
    int status = 0;
    bool ended = false;
};

// Waits for a file event (inotify mask): IN_CLOSE_NOWRITE on the store once the start-up has opened it,
// IN_CREATE in its folder once a save begins.
class FileWatch {
public:
    FileWatch(const QString& path, uint32_t mask);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool wait(std::chrono::milliseconds limit);

private:
    int fd = -1;
};

QString storeFolder(const QString& config);
QString storePath(const QString& config);
void writeStore(const QString& config, const QByteArray& content);
QByteArray readStore(const QString& config);
// Six accounts of eleven keys (account n holds n everywhere, bank n x 1000, the name "Player n"), each with a
// twelfth key of the given length, and the autoplay notice.
QByteArray sixAccountStore(int noteLength);

} // namespace zrn::test
