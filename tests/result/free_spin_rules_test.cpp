// The free-spin table, the counting of the feature's spins, the captions and the banner's path.
#include "result/free_spin_rules.h"

#include <QtTest>

using namespace zrn;

class FreeSpinRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Three, four and five scatters show 10, 15 and 20 spins and grow the limit by one more than
    // shown; 0, 2 and 6 give no award.
    void award_data() {
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("growth");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("two pay but award nothing") << 2 << 0 << 0;
        QTest::newRow("three") << 3 << 10 << 11;
        QTest::newRow("four") << 4 << 15 << 16;
        QTest::newRow("five") << 5 << 20 << 21;
        QTest::newRow("out of range") << 6 << 0 << 0;
    }
    void award() {
        QFETCH(int, scatters);
        QFETCH(int, shown);
        QFETCH(int, growth);
        const auto award = freeSpinAwardFor(scatters);
        // An award exists exactly when the row shows spins, so the rows with 0 expect an empty
        // optional.
        QCOMPARE(award.has_value(), shown != 0);
        if (!award) return;
        QCOMPARE(int(award->shown), shown);
        QCOMPARE(int(award->limitGrowth), growth);
    }

    // The limit counts the awarding spin too, so remaining is limit minus the incremented count:
    // limit 11, done 9 gives done 10 and 1 remaining.
    void count_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("remaining"); // -1: the caption is left alone
        QTest::addColumn<bool>("completed");
        QTest::newRow("awarding spin") << 11 << 0 << 3 << -1 << false;
        QTest::newRow("first free spin") << 11 << 1 << 0 << 9 << false;
        QTest::newRow("ninth free spin") << 11 << 9 << 2 << 1 << false;
        QTest::newRow("last free spin") << 11 << 10 << 0 << 0 << true;
        // Three scatters mean a fresh award, so the caption stays and the feature does not
        // complete even when the count reaches the limit.
        QTest::newRow("retrigger in the last spin") << 22 << 10 << 3 << -1 << false;
        QTest::newRow("three scatters never complete") << 11 << 10 << 3 << -1 << false;
    }
    void count() {
        QFETCH(int, limit);
        QFETCH(int, done);
        QFETCH(int, scatters);
        QFETCH(int, remaining);
        QFETCH(bool, completed);
        MachineState s;
        s.freespinslimit = static_cast<int16_t>(limit);
        s.freespinsdone = static_cast<int16_t>(done);
        s.scatters = static_cast<int16_t>(scatters);
        const FreeSpinCount c = countFreeSpin(s);
        QCOMPARE(c.remaining.value_or(-1), remaining);
        QCOMPARE(c.completed, completed);
        // Every row, awarding spin included, advances freespinsdone by exactly one.
        QCOMPARE(int(s.freespinsdone), done + 1);
    }

    // At INT16_MAX the count stays put instead of wrapping to a negative value.
    void countAtTheSixteenBitLimitStays() {
        MachineState s;
        s.freespinslimit = s.freespinsdone = INT16_MAX;
        countFreeSpin(s);
        QCOMPARE(s.freespinsdone, int16_t(INT16_MAX));
    }

    // The leading and trailing blanks belong to the captions, so whole strings are compared.
    void captionsKeepTheirBlanks() {
        QCOMPARE(awardedCaption(10), QString("     Freespins Awarded = 10"));
        QCOMPARE(remainingCaption(9), QString("     Freespins Remaining  9"));
        QCOMPARE(completedCaption(), QString("Freespins Completed          "));
    }

    // holdEnds is false for kHoldTicks calls, true on the next one, and it then sets holdticks
    // back to 0.
    void holdEndsOnTheTwentyFirstTick() {
        int16_t holdticks = 0;
        for (int tick = 1; tick <= kHoldTicks; ++tick)
            QVERIFY(!holdEnds(holdticks));
        QVERIFY(holdEnds(holdticks));
        QCOMPARE(holdticks, int16_t(0));
    }

    // Only the two end frames are pinned; the loop checks that every frame lies strictly right of
    // the one before.
    void bannerSwimsLeftToRightAcrossItsWholePath() {
        QCOMPARE(swimLeft(0), -5999);
        QCOMPARE(swimLeft(kSwimFrames - 1), 12000);
        for (int frame = 1; frame < kSwimFrames; ++frame)
            QVERIFY(swimLeft(frame) > swimLeft(frame - 1));
    }
};

QTEST_APPLESS_MAIN(FreeSpinRulesTest)
#include "free_spin_rules_test.moc"
