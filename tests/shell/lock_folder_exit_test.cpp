// The program itself, with a folder where its store's lock file belongs: a shutdown on SIGTERM never waits
// in the lock. The record cannot be written then, so the file stays as it was.
#include "launched_program.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>

using namespace zrn::test;

namespace {

// A lock that is waited for holds a save up for half a minute or for good; a shutdown that ends well
// within this never waited in it.
constexpr std::chrono::seconds kQuickEnd(5);
const QByteArray kStored = "[player1]\nbank=777\n";

} // namespace

class LockFolderExitTest : public QObject {
    Q_OBJECT
private slots:
    // Made before start-up, the store is reported as unwritable (the signal then shuts down while the
    // message is up); made after, the shutdown's saves find it.
    void sigtermEndsPromptly_data() {
        QTest::addColumn<bool>("beforeStart");
        QTest::newRow("lock folder there at start") << true;
        QTest::newRow("lock folder made after start-up") << false;
    }
    void sigtermEndsPromptly() {
        QFETCH(bool, beforeStart);
        QTemporaryDir config;
        writeStore(config.path(), kStored);
        const QString lock = storePath(config.path()) + ".lock";
        if (beforeStart) QVERIFY(QDir().mkdir(lock));

        LaunchedProgram program(config.path());
        QVERIFY(program.pid > 0);
        QVERIFY2(program.waitIdle(kPrompt), "start-up does not end");
        if (!beforeStart) QVERIFY(QDir().mkdir(lock));

        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kQuickEnd), "the shutdown hangs");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 0);
        QCOMPARE(readStore(config.path()), kStored);
    }
};

QTEST_GUILESS_MAIN(LockFolderExitTest)
#include "lock_folder_exit_test.moc"
