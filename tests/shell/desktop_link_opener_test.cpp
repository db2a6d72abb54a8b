#include "shell/desktop_link_opener.h"

#include <QtTest>
#include <cerrno>

using namespace zrn;

// Only addresses that never reach the desktop: a test must not start a browser.
class DesktopLinkOpenerTest : public QObject {
    Q_OBJECT
private slots:
    void addressThatIsNoUrlIsRefused_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("no scheme") << "www.example.com";
        QTest::newRow("broken host") << "https://[bad";
    }
    void addressThatIsNoUrlIsRefused() {
        QFETCH(QString, address);
        QCOMPARE(DesktopLinkOpener().open(address), EINVAL);
    }
};

QTEST_MAIN(DesktopLinkOpenerTest)
#include "desktop_link_opener_test.moc"
