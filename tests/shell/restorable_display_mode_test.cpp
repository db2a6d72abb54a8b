#include "shell/restorable_display_mode.h"

#include <QStringList>
#include <QtTest>

using namespace zrn;

namespace {

// A screen that takes every size it is asked for and records the requests.
class FakeScreen : public ScreenSizes {
public:
    std::optional<QSize> current() override { return size; }
    void set(QSize to) override {
        requests << QString("%1x%2").arg(to.width()).arg(to.height());
        size = to;
    }
    std::optional<QSize> size = QSize(1280, 1024);
    QStringList requests;
};

} // namespace

class RestorableDisplayModeTest : public QObject {
    Q_OBJECT
private slots:
    // Steps: "800x600" changes to that size, "restore" restores, "1024x768 by hand" is a change made
    // outside the program. Requests are what reaches the screen.
    void remembersOnceAndRestoresOnce_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("requests");
        auto row = [](const char* name, const QString& steps, const QString& requests) {
            QTest::newRow(name) << steps.split(u',', Qt::SkipEmptyParts)
                                << requests.split(u',', Qt::SkipEmptyParts);
        };
        row("restore with no change does nothing", "restore", "");
        row("change then restore", "800x600,restore", "800x600,1280x1024");
        row("several changes remember the first size", "800x600,1024x768,800x600,restore",
            "800x600,1024x768,800x600,1280x1024");
        row("a second restore does nothing", "800x600,restore,restore", "800x600,1280x1024");
        row("a change after a restore remembers again", "800x600,restore,1024x768 by hand,800x600,restore",
            "800x600,1280x1024,800x600,1024x768");
        row("a change to the same size is still undone", "1280x1024,restore", "1280x1024,1280x1024");
    }
    void remembersOnceAndRestoresOnce() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, requests);
        FakeScreen screen;
        RestorableDisplayMode display(screen);
        for (const QString& step : steps) {
            const QStringList size = step.section(u' ', 0, 0).split(u'x');
            if (step == "restore")
                display.restore();
            else if (step.endsWith("by hand"))
                screen.size = QSize(size[0].toInt(), size[1].toInt());
            else
                display.change(size[0].toInt(), size[1].toInt());
        }
        QCOMPARE(screen.requests, requests);
    }

    // Off X11 (or with no display) the size cannot be read: nothing is changed, so nothing is left to undo.
    void screenOfUnknownSizeIsNeverChanged() {
        FakeScreen screen;
        screen.size.reset();
        RestorableDisplayMode display(screen);
        display.change(800, 600);
        display.restore();
        QVERIFY(screen.requests.isEmpty());
    }
};

QTEST_APPLESS_MAIN(RestorableDisplayModeTest)
#include "restorable_display_mode_test.moc"
