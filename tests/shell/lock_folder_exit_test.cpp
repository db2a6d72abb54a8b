// The program itself, with a folder where its store's lock file belongs: a shutdown on SIGTERM never waits
// in the lock. The record cannot be written then, so the file stays as it was.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono;

constexpr auto kPrompt = seconds(4);
const QByteArray kStored = "[player1]\nbank=777\n";

class Launch {
public:
    explicit Launch(const QString& config) {
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("SDL_AUDIODRIVER", "dummy");
        char* argv[] = {const_cast<char*>(ZRN_PROGRAM), nullptr};
        if (posix_spawn(&pid, ZRN_PROGRAM, nullptr, nullptr, argv, environ) != 0) pid = -1;
    }
    ~Launch() {
        if (pid > 0 && !ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }
    bool waitEnd(milliseconds limit) {
        const auto until = steady_clock::now() + limit;
        for (;;) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return ended = true;
            if (steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(milliseconds(5));
        }
    }
    pid_t pid = -1;
    int status = 0;
    bool ended = false;
};

QByteArray readStore(const QString& config) {
    QFile file(config + "/zrn/zrn.conf");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LockFolderExitTest : public QObject {
    Q_OBJECT
private slots:
    // Made before start-up, the store is reported as unwritable (the signal may then end the process while
    // the message is up); made after, the shutdown's saves find it.
    void sigtermEndsPromptly_data() {
        QTest::addColumn<bool>("beforeStart");
        QTest::newRow("lock folder there at start") << true;
        QTest::newRow("lock folder made after start-up") << false;
    }
    void sigtermEndsPromptly() {
        QFETCH(bool, beforeStart);
        QTemporaryDir config;
        const QString folder = config.filePath("zrn");
        QVERIFY(QDir().mkpath(folder));
        QFile store(folder + "/zrn.conf");
        QVERIFY(store.open(QIODevice::WriteOnly) && store.write(kStored) == kStored.size());
        store.close();
        if (beforeStart) QVERIFY(QDir().mkdir(folder + "/zrn.conf.lock"));

        const int watch = inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, qPrintable(store.fileName()), IN_CLOSE_NOWRITE) >= 0);
        Launch program(config.path());
        QVERIFY(program.pid > 0);
        char event[sizeof(inotify_event) + 256];
        QVERIFY(::read(watch, event, sizeof event) > 0); // the store has been read
        ::close(watch);
        std::this_thread::sleep_for(seconds(2)); // start-up is done
        if (!beforeStart) QVERIFY(QDir().mkdir(folder + "/zrn.conf.lock"));

        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the shutdown hangs");
        if (!beforeStart) {
            QVERIFY(WIFEXITED(program.status));
            QCOMPARE(WEXITSTATUS(program.status), 0);
        }
        QCOMPARE(readStore(config.path()), kStored);
    }
};

QTEST_GUILESS_MAIN(LockFolderExitTest)
#include "lock_folder_exit_test.moc"
