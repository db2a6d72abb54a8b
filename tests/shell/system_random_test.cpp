/*
 * Checks SystemRandom and drawNumber by sampling: each draw lies in [0, 1), drawNumber with 22
 * hits every stop from 1 to 22 and never 0 over 100000 draws, five reels rarely agree, and two
 * fresh generators do not repeat each other's first four draws.
 */
#include "shell/system_random.h"

#include <QtTest>
#include <array>

using namespace zrn;

class SystemRandomTest : public QObject {
    Q_OBJECT
private slots:
    void drawsStayInRangeAndReachEveryStop() {
        SystemRandom random;
        // Index 0 is kept to catch any draw that falls below the first stop.
        std::array<int, 23> seen{};
        for (int i = 0; i < 100000; ++i) {
            const double u = random.next();
            QVERIFY(u >= 0.0 && u < 1.0);
            ++seen[drawNumber(random, 22)];
        }
        QCOMPARE(seen[0], 0);
        for (int stop = 1; stop <= 22; ++stop)
            QVERIFY2(seen[stop] > 0, qPrintable(QString::number(stop)));
    }

    // Five reel draws in a row agree with chance 22^-4, about 0.04 times in 10,000 spins.
    void fiveReelsRarelyAgree() {
        SystemRandom random;
        int allEqual = 0;
        for (int spin = 0; spin < 10000; ++spin) {
            const int first = drawNumber(random, 22);
            bool same = true;
            for (int reel = 2; reel <= 5; ++reel)
                same = drawNumber(random, 22) == first && same;
            allEqual += same ? 1 : 0;
        }
        // About 0.04 agreements are expected; fewer than 10 leaves wide room for chance.
        QVERIFY2(allEqual < 10, qPrintable(QString::number(allEqual)));
    }

    void eachRunHasItsOwnSequence() {
        SystemRandom first;
        SystemRandom second;
        bool differ = false;
        for (int i = 0; i < 4; ++i)
            differ = first.next() != second.next() || differ;
        QVERIFY(differ);
    }
};

QTEST_APPLESS_MAIN(SystemRandomTest)
#include "system_random_test.moc"
