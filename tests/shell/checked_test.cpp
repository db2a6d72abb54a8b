/*
 * Checks that add and sub refuse a step whose result would not fit the type, returning false and
 * leaving the value as it was. It also checks that product16 gives 0 when 300 × 300, which is
 * 90000, exceeds int16_t.
 */
#include "shell/checked.h"

#include <QtTest>

using namespace zrn;

class CheckedTest : public QObject {
    Q_OBJECT
private slots:
    void stepThatDoesNotFitIsSkipped() {
        int16_t small = 32767;
        QVERIFY(!add(small, 1));
        QCOMPARE(small, int16_t(32767));
        int32_t big = -2147483647;
        QVERIFY(sub(big, 1));
        QCOMPARE(big, int32_t(-2147483647 - 1));
        QVERIFY(!sub(big, 1));
        QCOMPARE(big, int32_t(-2147483647 - 1));
        QVERIFY(add(big, 5000));
        QCOMPARE(product16(20, 25), int16_t(500));
        QCOMPARE(product16(300, 300), int16_t(0));
    }
};

QTEST_APPLESS_MAIN(CheckedTest)
#include "checked_test.moc"
