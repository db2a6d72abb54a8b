// The program itself, started on a settings file too big to hold (a sparse terabyte): it starts instead of
// running out of memory, ends on SIGTERM as always, and never writes over the file.
#include "launched_program.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zrn::test;

class HugeStoreExitTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndEndsWithoutTouchingIt() {
        QTemporaryDir config;
        writeStore(config.path(), sixAccountStore(100));
        const QString path = storePath(config.path());
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), qint64(1) << 40), 0);
        const QFileInfo before(path);

        LaunchedProgram program(config.path());
        QVERIFY(program.pid > 0);
        QVERIFY2(program.waitIdle(kPrompt), "start-up does not end");
        QVERIFY(!program.ended);
        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the shutdown hangs");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 0);
        const QFileInfo after(path);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
        QCOMPARE(QFileInfo(path + ".lock").exists(), false);
    }
};

QTEST_GUILESS_MAIN(HugeStoreExitTest)
#include "huge_store_exit_test.moc"
