// The program itself, flooded with termination signals from some moment of its life until it ends: it ends
// promptly, either dying of a signal before its record is loaded (nothing saved) or after one shutdown whose
// save leaves the store exactly as a single signal's shutdown does.
#include "launched_program.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/inotify.h>
#include <sys/wait.h>

using namespace std::chrono;
using namespace zrn::test;

namespace {

const QByteArray kStore = "[player1]\nbank=777\ngames=3\n";

enum class Moment { launch, starting, idle, saveBegins };

// Sends SIGTERM, SIGINT and SIGHUP in turn, as fast as it can: at least kAtLeast, then on until the program
// ends (or kPrompt passes). The program is not reaped before kAtLeast are sent, so its pid stays its own.
void flood(LaunchedProgram& program) {
    constexpr unsigned kAtLeast = 10000;
    constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    const auto until = steady_clock::now() + kPrompt;
    for (unsigned sent = 0;
         sent < kAtLeast || (!program.waitEnd(milliseconds(0)) && steady_clock::now() < until);)
        for (int i = 0; i < 1000; ++i)
            ::kill(program.pid, kSignals[sent++ % 3]);
}

// Returns once the program has reached the moment; a single SIGTERM starts the save.
void reach(Moment moment, LaunchedProgram& program, FileWatch& storeOpened, FileWatch& fileMade) {
    if (moment == Moment::launch) return;
    QVERIFY(storeOpened.wait(kPrompt));
    if (moment == Moment::starting) return;
    QVERIFY(program.waitIdle(kPrompt));
    if (moment == Moment::idle) return;
    ::kill(program.pid, SIGTERM);
    QVERIFY(fileMade.wait(kPrompt));
}

// What one SIGTERM to the idle program leaves in the store.
QByteArray storeAfterOneSignal() {
    QTemporaryDir config;
    writeStore(config.path(), kStore);
    LaunchedProgram program(config.path());
    if (!program.waitIdle(kPrompt)) return {};
    ::kill(program.pid, SIGTERM);
    return program.waitEnd(kPrompt) ? readStore(config.path()) : QByteArray();
}

} // namespace

class SignalFloodTest : public QObject {
    Q_OBJECT
    QByteArray saved;

private slots:
    void initTestCase() {
        saved = storeAfterOneSignal();
        QVERIFY(!saved.isEmpty());
        QVERIFY(saved != kStore);
    }

    void endsOnceWithOneSave_data() {
        QTest::addColumn<Moment>("moment");
        QTest::addRow("at launch") << Moment::launch;
        QTest::addRow("as the store is opened") << Moment::starting;
        QTest::addRow("when idle") << Moment::idle;
        QTest::addRow("as the save begins") << Moment::saveBegins;
    }
    void endsOnceWithOneSave() {
        QFETCH(Moment, moment);
        QTemporaryDir config;
        writeStore(config.path(), kStore);
        FileWatch storeOpened(storePath(config.path()), IN_CLOSE_NOWRITE);
        FileWatch fileMade(storeFolder(config.path()), IN_CREATE);
        LaunchedProgram program(config.path());
        QVERIFY(program.pid > 0);
        reach(moment, program, storeOpened, fileMade);
        if (QTest::currentTestFailed()) return;
        flood(program);
        QVERIFY2(program.waitEnd(milliseconds(0)), "the program hangs in the flood");
        if (WIFSIGNALED(program.status)) {
            QVERIFY(moment == Moment::launch || moment == Moment::starting);
            QVERIFY(QList<int>({SIGTERM, SIGINT, SIGHUP}).contains(WTERMSIG(program.status)));
            QCOMPARE(readStore(config.path()), kStore);
        } else {
            QCOMPARE(WEXITSTATUS(program.status), 0);
            QCOMPARE(readStore(config.path()), saved);
        }
    }
};

QTEST_GUILESS_MAIN(SignalFloodTest)
#include "signal_flood_test.moc"
