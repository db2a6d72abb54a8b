// The program itself, sent SIGTERM at moments of its start-up: it always ends promptly, either dying of the
// signal before its window exists (nothing saved) or shutting down with the record saved.
#include "launched_program.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <thread>

using namespace std::chrono;
using namespace zrn::test;

namespace {

// The store of a player who has played: a saved record rewrites it.
const QByteArray kStore = "[player1]\nbank=777\n";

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
        writeStore(config.path(), kStore);
        LaunchedProgram program(config.path());
        QVERIFY(program.pid > 0);
        std::this_thread::sleep_for(milliseconds(delayMs));
        QVERIFY(!program.waitEnd(milliseconds(0)));
        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the signal was lost");
        if (WIFSIGNALED(program.status)) {
            QCOMPARE(WTERMSIG(program.status), SIGTERM);
            QCOMPARE(readStore(config.path()), kStore);
        } else {
            QCOMPARE(WEXITSTATUS(program.status), 0);
            QVERIFY(readStore(config.path()) != kStore);
        }
    }

    // Once the record has been read, the signal runs the shutdown, which saves it.
    void signalAfterStartUpSavesTheRecord() {
        QTemporaryDir config;
        writeStore(config.path(), kStore);
        LaunchedProgram program(config.path());
        QVERIFY(program.pid > 0);
        QVERIFY(program.waitIdle(kPrompt));
        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the signal was lost");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 0);
        QVERIFY(readStore(config.path()) != kStore);
    }
};

QTEST_GUILESS_MAIN(EarlySignalTest)
#include "early_signal_test.moc"
