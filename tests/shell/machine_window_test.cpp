// The machine window as drawn: the dark glass beneath the front panel and the window's one size.
#include "machine_fixture.h"
#include "shell/window_layout.h"

#include <QMenuBar>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <vector>

using namespace zrn;
using namespace zrn::test;

namespace {

// A row of the dark glass: most of its pixels are near black (its lamps light only a few).
bool darkRow(const QImage& image, int y) {
    std::vector<int> greys;
    for (int x = 0; x < image.width(); ++x)
        greys.push_back(qGray(image.pixel(x, y)));
    std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
    return greys[greys.size() / 2] < 60;
}

} // namespace

class MachineWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The front panel's widget reaches below its picture; what shows there is the cabinet while the panel
    // is up, and the glass of the feature's messages and the viewer's bar once it is hidden.
    void glassShowsOnlyWhereTheFrontPanelIsHidden_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("glass");
        QTest::newRow("normal play") << "normal" << false;
        QTest::newRow("gamble") << "gamble" << false;
        QTest::newRow("free-spin feature") << "feature" << true;
        QTest::newRow("payline viewer") << "viewer" << true;
    }
    void glassShowsOnlyWhereTheFrontPanelIsHidden() {
        QFETCH(QString, state);
        QFETCH(bool, glass);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 1000;
        z.payline_MouseDown(1);
        z.payline_MouseUp(1);
        if (state == "gamble") {
            z.spinwin = 10;
            z.doublebutton->setEnabled(true);
            z.doublebutton_MouseDown();
            QVERIFY(!z.pandouble->isHidden());
        } else if (state == "feature") {
            m.queueStops(kThreeScatters);
            m.queuePayout(1);
            z.pplay_MouseDown(1);
            z.pplay_MouseUp(1);
            QVERIFY(z.freespinmode != 0);
        } else if (state == "viewer") {
            z.Mnupaylines_Click();
        }
        QCOMPARE(z.panfreespin->isHidden(), glass);

        const QImage window = z.centralWidget()->grab().toImage();
        auto* panel = qobject_cast<PictureBox*>(z.panfreespin);
        const int pictureBottom = panel->y() + panel->picture().deviceIndependentSize().toSize().height();
        QVERIFY(pictureBottom < panel->geometry().bottom());
        int darkRows = 0;
        for (int y = pictureBottom; y <= panel->geometry().bottom(); ++y)
            darkRows += darkRow(window, y);
        QVERIFY2((darkRows > 0) == glass, qPrintable(QString("%1 dark rows").arg(darkRows)));
    }

    // The machine is drawn at one size: menu bar and cabinet, no more, no less. The window manager is told
    // so (its smallest and largest size are that size) and a resize from code changes nothing.
    void windowKeepsItsSize() {
        MachineFixture m;
        Zarnel& z = m.z();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        const QSize cabinet(px(layout::kClientWidth), px(layout::kClientHeight));
        QCOMPARE(z.centralWidget()->size(), cabinet);
        const QSize drawn(cabinet.width(), z.menuBar()->height() + cabinet.height());
        QCOMPARE(z.size(), drawn);
        QCOMPARE(z.windowHandle()->minimumSize(), drawn);
        QCOMPARE(z.windowHandle()->maximumSize(), drawn);
        for (const QSize& asked : {drawn + QSize(300, 200), drawn - QSize(100, 100)}) {
            z.resize(asked);
            QCoreApplication::processEvents();
            QCOMPARE(z.size(), drawn);
        }
    }
};

QTEST_MAIN(MachineWindowTest)
#include "machine_window_test.moc"
