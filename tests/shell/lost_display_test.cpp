// The program itself on a real X server whose connection breaks under it (the server ends, the client is
// killed): the session's money is saved before the process ends.
#include "launched_program.h"
#include "x_display.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>

#include <X11/Xlib.h>

using namespace zrn::test;

namespace {

QString storedValue(const QString& config, const QString& key) {
    return QSettings(storePath(config), QSettings::IniFormat).value("player1/" + key).toString();
}

} // namespace

class LostDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheSessionBeforeTheEnd_data() {
        QTest::addColumn<bool>("serverEnds");
        QTest::addRow("the server ends") << true;
        QTest::addRow("the client is killed") << false;
    }
    void savesTheSessionBeforeTheEnd() {
        QFETCH(bool, serverEnds);
        QTemporaryDir config;
        writeStore(config.path(), "[player1]\nbank=777\n");
        ProgramOnDisplay played(config.path());
        QVERIFY2(played.ready(), "no Xvfb, no connection or no window");
        auto& [x, client, program, window] = played;

        // NOTES: 5000 credits that only the session knows of.
        QVERIFY(client.clickNotes(window));

        if (serverEnds) {
            client.close();
            x.end();
        } else {
            XKillClient(client.display, window);
            XSync(client.display, False);
        }
        QVERIFY2(program.waitEnd(kPrompt), "the program outlives its display");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 1);
        QCOMPARE(storedValue(config.path(), "bank"), QString("5777"));
        QCOMPARE(storedValue(config.path(), "amountinvested"), QString("5000"));
    }
};

QTEST_GUILESS_MAIN(LostDisplayTest)
#include "lost_display_test.moc"
