// Take Win acts as a command button: on a release inside it, never on a press dragged off and released
// outside.
#include "machine_fixture.h"

#include <QtTest>

using namespace zrn;
using namespace zrn::test;

class TakeWinButtonTest : public QObject {
    Q_OBJECT
private slots:
    void collectsOnAReleaseInsideOnly_data() {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("collects");
        QTest::newRow("released inside") << QPoint(100, 40) << true;
        QTest::newRow("dragged off to the left") << QPoint(-20, 10) << false;
        QTest::newRow("dragged off below") << QPoint(10, 80) << false;
    }
    void collectsOnAReleaseInsideOnly() {
        QFETCH(QPoint, release);
        QFETCH(bool, collects);
        MachineFixture m;
        Zarnel& z = m.z();
        z.record.bank = 100;
        z.freetotal = 500;
        z.takewin->setEnabled(true);
        z.takewin->show();
        // The size checks that (100, 40) falls inside the 121 x 57 button and that the other two
        // release points fall outside it.
        QCOMPARE(z.takewin->size(), QSize(121, 57));
        QTest::mousePress(z.takewin, Qt::LeftButton, {}, QPoint(10, 10));
        // The press alone must not credit anything.
        QCOMPARE(z.record.bank, 100);
        QTest::mouseRelease(z.takewin, Qt::LeftButton, {}, release);
        // A collect adds the 500 in freetotal to the bank's 100; it also hides the button.
        QCOMPARE(z.record.bank, collects ? 600 : 100);
        QCOMPARE(z.takewin->isVisible(), !collects);
    }
};

QTEST_MAIN(TakeWinButtonTest)
#include "take_win_button_test.moc"
