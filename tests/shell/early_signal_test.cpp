// The program itself, sent SIGTERM at moments of its start-up: it always ends promptly, either dying of the
// signal before its window exists (nothing saved) or shutting down with the record saved.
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

constexpr auto kPrompt = seconds(20); // generous: sanitizer builds on a busy machine start slowly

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
    // Waits until the process ends, at most `limit`.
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

// The store of a player who has played: a saved record rewrites it.
void writeStore(const QString& config) {
    QDir(config).mkpath("zrn");
    QFile file(config + "/zrn/zrn.conf");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[player1]\nbank=777\n");
}

bool storeRewritten(const QString& config) {
    QFile file(config + "/zrn/zrn.conf");
    return file.open(QIODevice::ReadOnly) && file.readAll() != "[player1]\nbank=777\n";
}

} // namespace

class EarlySignalTest : public QObject {
    Q_OBJECT
private slots:
    void endsPromptlyWhenEverTheSignalComes_data() {
        QTest::addColumn<int>("delayMs");
        for (int ms = 0; ms <= 300; ms += 15)
            QTest::addRow("%d ms", ms) << ms;
    }
    void endsPromptlyWhenEverTheSignalComes() {
        QFETCH(int, delayMs);
        QTemporaryDir config;
        writeStore(config.path());
        Launch program(config.path());
        QVERIFY(program.pid > 0);
        std::this_thread::sleep_for(milliseconds(delayMs));
        QVERIFY(!program.waitEnd(milliseconds(0)));
        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the signal was lost");
        if (WIFSIGNALED(program.status)) {
            QCOMPARE(WTERMSIG(program.status), SIGTERM);
            QVERIFY(!storeRewritten(config.path()));
        } else {
            QCOMPARE(WEXITSTATUS(program.status), 0);
            QVERIFY(storeRewritten(config.path()));
        }
    }

    // Once the record has been read, the signal runs the shutdown, which saves it.
    void signalAfterStartUpSavesTheRecord() {
        QTemporaryDir config;
        writeStore(config.path());
        const int watch = inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, qPrintable(config.path() + "/zrn/zrn.conf"), IN_CLOSE_NOWRITE) >= 0);
        Launch program(config.path());
        QVERIFY(program.pid > 0);
        char event[sizeof(inotify_event) + 256];
        QVERIFY(::read(watch, event, sizeof event) > 0); // the store has been read
        ::close(watch);
        std::this_thread::sleep_for(seconds(2));
        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the signal was lost");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 0);
        QVERIFY(storeRewritten(config.path()));
    }
};

QTEST_GUILESS_MAIN(EarlySignalTest)
#include "early_signal_test.moc"
