/*
 * Tests how reel stops become the per-draw records. clearDrawRecords empties them, and recordReel
 * adds one reel's symbols into per-symbol line sums, wildline, the wild and scatter cells and the
 * scatter count. drawReel chooses a reel's stop and resting top, or keeps a reel whose wild is
 * still set. The records are cleared before reels are recorded because the sums build up across
 * reels, and the recorded helper does this for a 25-line state at bet 1. ScriptedRandom hands out
 * queued numbers and counts draws, which shows whether a reel was drawn or held.
 */
#include "spin/match_records.h"
#include "spin/reel_strips.h"
#include "support/fakes.h"

#include <QtTest>

#include <algorithm>

using namespace zrn;
using zrn::test::ScriptedRandom;

namespace {

MachineState recorded(std::array<int, kReels> stops) {
    MachineState state;
    state.lines = 25;
    state.betperline = 1;
    clearDrawRecords(state);
    for (int reel = 1; reel <= kReels; ++reel)
        recordReel(state, reel, stops[reel - 1]);
    return state;
}

} // namespace

class MatchRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void workedExample() {
        MachineState state;
        state.lines = 1; // the records cover every payline whatever is played
        clearDrawRecords(state);
        const int stops[kReels] = {1, 1, 3, 2, 3};
        for (int reel = 1; reel <= kReels; ++reel)
            recordReel(state, reel, stops[reel - 1]);

        // Line 1: J, lion, parrot, giraffe, Q.
        QCOMPARE(state.jline[1], int16_t(15));
        // Expected sums are written as their parts. The reel-2 wild puts 7 into every symbol's
        // line-1 sum, which is why arrays for symbols absent from the line still hold 7.
        QCOMPARE(state.parrotline[1], int16_t(7 + 6));
        QCOMPARE(state.giraffeline[1], int16_t(7 + 10));
        QCOMPARE(state.qline[1], int16_t(7 + 20));
        for (auto* array : {&state.kline, &state.zebraline, &state.pandaline, &state.rhinoline,
                            &state.pantherline, &state.tigerline})
            QCOMPARE((*array)[1], int16_t(7));
        QCOMPARE(state.pandaline[2], int16_t(18));
        QCOMPARE(state.pandaline[4], int16_t(21));
        // Line 25: K, K, panda, giraffe, K.
        QCOMPARE(state.kline[25], int16_t(8 + 7 + 20));
        QCOMPARE(state.pandaline[25], int16_t(6));

        // wildline carries the wild's 7 only on lines through reel 2's middle row, where this wild
        // sits, and 0 on every other line.
        const std::vector<int>& wildLines = rowLines(2, Middle);
        for (int line = 1; line <= kPaylines; ++line) {
            const bool wild = std::find(wildLines.begin(), wildLines.end(), line) != wildLines.end();
            QCOMPARE(state.wildline[line], int16_t(wild ? 7 : 0));
        }
        // ReelArray is indexed by reel from 1, so slot 0 stays 0. Reel 2's wild sits in cell 5 and
        // sets wild2.
        QCOMPARE(state.wildcell, (ReelArray{0, 0, 5, 0, 0, 0}));
        QCOMPARE(state.wild2, int16_t(1));
        QCOMPARE(state.scatters, int16_t(0));
        QCOMPARE(state.scattercell, ReelArray{});
    }

    void runsReadFromTheSums() {
        // Line 4 shows panda, lion, panda, lion, panda.
        QCOMPARE(recorded({1, 1, 3, 10, 5}).pandaline[4], int16_t(51));
        // Line 4 shows panda, lion, panda, giraffe, panda: reel 4 missing.
        QCOMPARE(recorded({1, 1, 3, 2, 5}).pandaline[4], int16_t(41));
        // Line 5 shows zebra, lion, panther, panda, K.
        QCOMPARE(recorded({2, 1, 1, 1, 1}).zebraline[5], int16_t(15));
        // Wilds of reels 3 and 4 both in the top row: the higher reel's weight stays.
        const MachineState twoWilds = recorded({1, 3, 11, 11, 1});
        QCOMPARE(twoWilds.wildline[2], int16_t(10));
        QCOMPARE(twoWilds.wildline[8], int16_t(10));
        QCOMPARE(twoWilds.wildline[1], int16_t(0));
        QCOMPARE(twoWilds.wildcell, (ReelArray{0, 0, 0, 7, 12, 0}));
    }

    void scatterOnReelOneLeavesTheLineWithoutReelOne() {
        // Line 19 shows the elephant, then four zebras.
        const MachineState state = recorded({10, 1, 10, 5, 9});
        QCOMPARE(state.zebraline[19], int16_t(7 + 6 + 10 + 20));
        MachineState withoutReelOne;
        clearDrawRecords(withoutReelOne);
        const int stops[kReels] = {10, 1, 10, 5, 9};
        for (int reel = 2; reel <= kReels; ++reel)
            recordReel(withoutReelOne, reel, stops[reel - 1]);
        for (int symbol = 1; symbol <= kPayingSymbols; ++symbol)
            QCOMPARE(state.matchArray(symbol)[19], withoutReelOne.matchArray(symbol)[19]);
        // The scatter is still counted, in cell 3 of reel 1.
        QCOMPARE(state.scattercell[1], int16_t(3));
    }

    void fiveScatters() {
        const MachineState state = recorded({12, 9, 6, 7, 9});
        QCOMPARE(state.scatters, int16_t(5));
        QCOMPARE(state.scattercell, (ReelArray{0, 1, 6, 7, 12, 13}));
        for (int symbol = 1; symbol <= kPayingSymbols; ++symbol)
            QCOMPARE(state.matchArray(symbol)[2], int16_t(0));
    }

    void scatterAndWildCells_data() {
        QTest::addColumn<int>("reel");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("scattercell");
        QTest::addColumn<int>("wildcell");
        // Scatter cells for reel r run from 3r - 2 to 3r, in alternating order: reel 3 at stops 4,
        // 5, 6 gives 9, 8, 7, and reel 4 at stops 5, 6, 7 gives 10, 11, 12.
        const int scatterStops[kReels][3] = {{10, 11, 12}, {7, 8, 9}, {4, 5, 6}, {5, 6, 7}, {7, 8, 9}};
        const int scatterCells[kReels][3] = {{3, 2, 1}, {4, 5, 6}, {9, 8, 7}, {10, 11, 12}, {15, 14, 13}};
        for (int reel = 1; reel <= kReels; ++reel)
            for (int i = 0; i < 3; ++i)
                QTest::addRow("scatter reel %d stop %d", reel, scatterStops[reel - 1][i])
                    << reel << scatterStops[reel - 1][i] << scatterCells[reel - 1][i] << 0;
        // Wild rows expect no scatter and a wild cell in the same reel's range; the last two rows
        // expect neither.
        QTest::newRow("wild reel 2 stop 1") << 2 << 1 << 0 << 5;
        QTest::newRow("wild reel 2 stop 2") << 2 << 2 << 0 << 6;
        QTest::newRow("wild reel 3 stop 9") << 3 << 9 << 0 << 9;
        QTest::newRow("wild reel 3 stop 11") << 3 << 11 << 0 << 7;
        QTest::newRow("wild reel 4 stop 9") << 4 << 9 << 0 << 10;
        QTest::newRow("wild reel 4 stop 11") << 4 << 11 << 0 << 12;
        QTest::newRow("nothing reel 2 stop 3") << 2 << 3 << 0 << 0;
        QTest::newRow("nothing reel 3 stop 12") << 3 << 12 << 0 << 0;
    }
    void scatterAndWildCells() {
        QFETCH(int, reel);
        QFETCH(int, stop);
        QFETCH(int, scattercell);
        QFETCH(int, wildcell);
        MachineState state;
        clearDrawRecords(state);
        recordReel(state, reel, stop);
        QCOMPARE(state.scattercell[reel], int16_t(scattercell));
        QCOMPARE(state.scatters, int16_t(scattercell > 0 ? 1 : 0));
        QCOMPARE(state.wildcell[reel], int16_t(wildcell));
        // wildFlagOf may return null, which is read here as flag 0. Otherwise the flag is 1
        // exactly when a wild cell was recorded.
        const int16_t* wild = state.wildFlagOf(reel);
        QCOMPARE(wild ? *wild : int16_t(0), int16_t(wildcell > 0 ? 1 : 0));
    }

    void drawFixesStopAndRestingTop() {
        MachineState state;
        ScriptedRandom random;
        // Each queued number is a stop within kStops. The resting top is minus the stop times
        // 1875, so stop 22 gives -41250.
        random.queue(1, kStops);
        random.queue(22, kStops);
        drawReel(state, random, 1);
        QCOMPARE(state.stop1, int16_t(1));
        QCOMPARE(state.reel1top, -1875);
        drawReel(state, random, 5);
        QCOMPARE(state.stop5, int16_t(22));
        QCOMPARE(state.reel5top, -22 * 1875);
    }

    // Reel 2 shows the lion, is held once without a draw, then is drawn again.
    void wildHoldsItsReelForOneSpin() {
        MachineState state;
        ScriptedRandom random;
        random.queue(2, kStops);
        clearDrawRecords(state);
        drawReel(state, random, 2);
        QCOMPARE(state.stop2, int16_t(2));
        QCOMPARE(state.wild2, int16_t(1));
        QCOMPARE(state.held2, int16_t(0));
        QCOMPARE(random.draws, 1);

        // Next spin: held, same stop, no number taken, the wild recorded again.
        clearDrawRecords(state);
        drawReel(state, random, 2);
        QCOMPARE(random.draws, 1);
        QCOMPARE(state.held2, int16_t(1));
        QCOMPARE(state.stop2, int16_t(2));
        QCOMPARE(state.reel2top, -2 * 1875);
        QCOMPARE(state.wild2, int16_t(1));
        QCOMPARE(state.wildcell[2], int16_t(6));
        QCOMPARE(state.kline[2], int16_t(7));

        // The animation of that spin ends the hold; the spin after draws the reel afresh.
        state.wild2 = 0;
        state.held2 = 0;
        random.queue(5, kStops);
        clearDrawRecords(state);
        drawReel(state, random, 2);
        QCOMPARE(random.draws, 2);
        QCOMPARE(state.stop2, int16_t(5));
        QCOMPARE(state.held2, int16_t(0));
        QCOMPARE(state.wild2, int16_t(0));
    }

    void reelsOneAndFiveAreAlwaysDrawn() {
        MachineState state;
        ScriptedRandom random;
        // Preset stops do not hold reels 1 and 5: each still takes a draw, two in all.
        state.stop1 = 4;
        state.stop5 = 4;
        drawReel(state, random, 1);
        drawReel(state, random, 5);
        QCOMPARE(random.draws, 2);
    }

    void resetClearsTheDrawButNotTheSpin() {
        MachineState state = recorded({12, 1, 6, 11, 9});
        // wincount belongs to the spin, not the draw, so clearing keeps its 4. The wild flags of
        // reels 2 and 4 also survive, and that is what lets a wild hold its reel.
        state.wincount[3] = 4;
        clearDrawRecords(state);
        QCOMPARE(state.scatters, int16_t(0));
        QCOMPARE(state.scattercell, ReelArray{});
        QCOMPARE(state.wildcell, ReelArray{});
        QCOMPARE(state.wildline, LineArray{});
        for (int symbol = 1; symbol <= kPayingSymbols; ++symbol)
            QCOMPARE(state.matchArray(symbol), LineArray{});
        QCOMPARE(state.wincount[3], int16_t(4));
        QCOMPARE(state.wild2, int16_t(1));
        QCOMPARE(state.wild4, int16_t(1));
    }
};

QTEST_APPLESS_MAIN(MatchRecordsTest)
#include "match_records_test.moc"
