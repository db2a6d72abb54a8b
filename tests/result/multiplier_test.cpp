/*
 * Checks the wild multiplier three ways: the draw table that maps a random draw to a multiplier
 * and a badge frame, the rule deciding whether the multiplier stands for a given board, and a full
 * valuation of drawn reels. Boards are built by hand in MachineState, or by recording stops reel
 * by reel, clearing the records, resetting and valuing the draw before applyMultiplier is called.
 * applyMultiplier takes the draw as its second argument, so each test picks the multiplier it
 * expects.
 */
#include "result/evaluation.h"
#include "result/multiplier.h"
#include "spin/match_records.h"
#include "spin/reel_strips.h"

#include <QtTest>

using namespace zrn;

class MultiplierTest : public QObject {
    Q_OBJECT
private slots:
    // Rows sit at the edges of each band: draw 1 gives 10 with badge 23, 2 to 5 give 5, 6 to 14
    // give 3, and 15 to 25 give 2 with badge 23 again.
    void drawTable_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<int>("badge");
        QTest::newRow("1") << 1 << 10 << 23;
        QTest::newRow("2") << 2 << 5 << 31;
        QTest::newRow("5") << 5 << 5 << 31;
        QTest::newRow("6") << 6 << 3 << 27;
        QTest::newRow("14") << 14 << 3 << 27;
        QTest::newRow("15") << 15 << 2 << 23;
        QTest::newRow("25") << 25 << 2 << 23;
    }
    void drawTable() {
        QFETCH(int, r);
        QFETCH(int, multiplier);
        QFETCH(int, badge);
        QCOMPARE(multiplierFor(r).multiplier, int16_t(multiplier));
        QCOMPARE(multiplierFor(r).badge, int16_t(badge));
    }

    // The multiplier stands only when a wild lies on the paying run of a played line.
    void wildOnTheRun_data() {
        // wincount[line] holds the length of the paying run on that line, and wildcell[reel] the
        // cell where the reel's wild lies; lineCell puts the wild on the given line's cell of that
        // reel.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("wildReel");
        QTest::addColumn<int>("wildLine");
        QTest::addColumn<bool>("stands");
        QTest::newRow("pair, wild on reel 2") << 25 << 1 << 2 << 2 << 1 << true;
        QTest::newRow("pair, wild on reel 4 behind the run") << 25 << 1 << 2 << 4 << 1 << false;
        QTest::newRow("run of 3, wild on reel 3") << 25 << 7 << 3 << 3 << 7 << true;
        QTest::newRow("run of 3, wild on reel 4") << 25 << 7 << 3 << 4 << 7 << false;
        QTest::newRow("run of 4, wild on reel 4") << 25 << 20 << 4 << 4 << 20 << true;
        QTest::newRow("run of 5, wild on reel 4") << 25 << 25 << 5 << 4 << 25 << true;
        QTest::newRow("wild on another line") << 25 << 1 << 5 << 2 << 2 << false;
        QTest::newRow("no paying line") << 25 << 1 << 0 << 2 << 1 << false;
        QTest::newRow("paying line not played") << 5 << 6 << 3 << 2 << 6 << false;
    }
    void wildOnTheRun() {
        QFETCH(int, lines);
        QFETCH(int, line);
        QFETCH(int, run);
        QFETCH(int, wildReel);
        QFETCH(int, wildLine);
        QFETCH(bool, stands);
        MachineState state;
        state.lines = static_cast<int16_t>(lines);
        state.wincount[line] = static_cast<int16_t>(run);
        state.wildcell[wildReel] = static_cast<int16_t>(lineCell(wildLine, wildReel));
        // Draw 3 falls in the 2 to 5 band, so a standing multiplier is 5 and the badge is 31.
        applyMultiplier(state, 3);
        QCOMPARE(state.wildmultiplier, int16_t(stands ? 5 : 1));
        // The badge frame follows the draw even when the multiplier falls back to 1.
        QCOMPARE(state.badgeframe, int16_t(31));
    }

    void drawnFreeSpins() {
        MachineState state;
        state.lines = 25;
        state.betperline = 1;
        state.freespinmode = -1;
        // Zebra and lion open lines 5, 16 and 19; line 13 is a zebra run of 3 through the lion.
        const int zebraPairs[kReels] = {2, 1, 1, 1, 1};
        // Clearing, recording each reel, resetting and valuing come in this order before the
        // multiplier is applied.
        clearDrawRecords(state);
        for (int reel = 1; reel <= kReels; ++reel)
            recordReel(state, reel, zebraPairs[reel - 1]);
        resetForValuation(state);
        valueDraw(state);
        applyMultiplier(state, 1);
        // Draw 1 gives 10 because a wild lies on a paying run.
        QCOMPARE(state.wildmultiplier, int16_t(10));

        // Five scatters and no paying line: the scatter pay alone is not multiplied.
        const int scatters[kReels] = {12, 9, 6, 7, 9};
        clearDrawRecords(state);
        // wincount is zeroed here explicitly, so no run from the first board can let the
        // multiplier stand.
        state.wincount.fill(0);
        for (int reel = 1; reel <= kReels; ++reel)
            recordReel(state, reel, scatters[reel - 1]);
        resetForValuation(state);
        valueDraw(state);
        QCOMPARE(state.spinwin, 500);
        applyMultiplier(state, 1);
        QCOMPARE(state.wildmultiplier, int16_t(1));
        // Badge 23 is draw 1's badge, shown even though the multiplier stays at 1.
        QCOMPARE(state.badgeframe, int16_t(23));
    }
};

QTEST_APPLESS_MAIN(MultiplierTest)
#include "multiplier_test.moc"
