/*
 * Checks how a set of reel stops is valued into the spin win and each paying line's run length.
 * valued builds a fresh state with the line count and bet per line, records one stop per reel,
 * resets the state and values the draw. draws compares the spin win and, for every payline,
 * winline and wincount against a map of paying lines to runs, where an absent line must be zero.
 * Further slots spot-check matchRun, the paytable, scatter factors and which fields
 * resetForValuation clears.
 */
#include "result/evaluation.h"
#include "spin/match_records.h"

#include <QtTest>

#include <map>

using namespace zrn;

using Stops = std::array<int, kReels>;
using Runs = std::map<int, int>; // paying line -> run
// These declarations let Stops and Runs be used as QFETCH column types.
Q_DECLARE_METATYPE(Stops)
Q_DECLARE_METATYPE(Runs)

namespace {

MachineState valued(const Stops& stops, int lines, int bet) {
    MachineState state;
    state.lines = static_cast<int16_t>(lines);
    state.betperline = static_cast<int16_t>(bet);
    // Draw records are cleared before the reels are recorded, and the state is reset before
    // valuation. stops is 0-based while reels are numbered from 1.
    clearDrawRecords(state);
    for (int reel = 1; reel <= kReels; ++reel)
        recordReel(state, reel, stops[reel - 1]);
    resetForValuation(state);
    valueDraw(state);
    return state;
}

} // namespace

class EvaluationTest : public QObject {
    Q_OBJECT
private slots:
    void draws_data() {
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("spinwin");
        QTest::addColumn<Runs>("runs");
        // Panda on reel 1, lion on 2, panda on 3 of line 4; line 1's J pair pays nothing.
        QTest::newRow("worked example") << Stops{1, 1, 3, 2, 3} << 25 << 1 << 100 << Runs{{4, 3}};
        QTest::newRow("worked example, one line") << Stops{1, 1, 3, 2, 3} << 1 << 1 << 0 << Runs{};
        // Line 4: panda, lion, panda, giraffe, panda pays the run of 3 although reel 5 matches.
        QTest::newRow("reel 4 breaks the run") << Stops{1, 1, 3, 2, 5} << 25 << 1 << 100 << Runs{{4, 3}};
        // Line 4: panda, lion, panda, lion, panda.
        QTest::newRow("five with two wilds") << Stops{1, 1, 3, 10, 5} << 25 << 2 << 1600 << Runs{{4, 5}};
        // Line 11: J, lion, lion, panda pays the J run of 3; lines 3, 16, 25 K runs, lines 4 and 12 panda 4s.
        QTest::newRow("J with two wilds") << Stops{1, 1, 9, 1, 1} << 25 << 1 << 550
                                          << Runs{{3, 3}, {4, 4}, {11, 3}, {12, 4}, {16, 3}, {25, 3}};
        QTest::newRow("J with two wilds, ten lines")
            << Stops{1, 1, 9, 1, 1} << 10 << 1 << 265 << Runs{{3, 3}, {4, 4}};
        // Line 19: zebra, zebra, Q: the zebra pair.
        QTest::newRow("zebra pair") << Stops{2, 5, 1, 1, 1} << 25 << 3 << 6 << Runs{{19, 2}};
        // Lines 5, 16, 19 zebra and lion without reel 3; line 13 with reel 3's zebra.
        QTest::newRow("zebra pairs with the wild")
            << Stops{2, 1, 1, 1, 1} << 25 << 1 << 16 << Runs{{5, 2}, {13, 3}, {16, 2}, {19, 2}};
        // Line 19 shows the elephant and four zebras and pays nothing; 3 scatters pay 5 x 25.
        QTest::newRow("scatter on reel 1")
            << Stops{10, 1, 10, 5, 9} << 25 << 1 << 249
            << Runs{{1, 3}, {8, 2}, {10, 2}, {11, 3}, {12, 4}, {15, 4}, {20, 4}, {22, 3}};
        // Five scatters use scatterFactor(5) = 20 on a total bet of 25 × 20 = 500, which gives
        // 10000. On 5 lines at bet 1 the same factor gives 5 × 20 = 100.
        QTest::newRow("five scatters at 20 on 25 lines")
            << Stops{12, 9, 6, 7, 9} << 25 << 20 << 10000 << Runs{};
        QTest::newRow("five scatters on 5 lines") << Stops{10, 7, 4, 5, 7} << 5 << 1 << 100 << Runs{};
        // Scatters of reels 1 and 3 only.
        QTest::newRow("two scatters pay the total bet") << Stops{12, 3, 6, 1, 1} << 15 << 2 << 30 << Runs{};
        QTest::newRow("one scatter pays nothing") << Stops{12, 3, 1, 1, 1} << 25 << 1 << 0 << Runs{};
    }
    void draws() {
        QFETCH(Stops, stops);
        QFETCH(int, lines);
        QFETCH(int, bet);
        QFETCH(int, spinwin);
        QFETCH(Runs, runs);
        const MachineState state = valued(stops, lines, bet);
        QCOMPARE(state.spinwin, spinwin);
        for (int line = 1; line <= kPaylines; ++line) {
            const auto paid = runs.find(line);
            QCOMPARE(state.wincount[line], int16_t(paid == runs.end() ? 0 : paid->second));
            QCOMPARE(state.winline[line], int16_t(paid == runs.end() ? 0 : line));
        }
    }

    void matchRuns_data() {
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("zebra");
        QTest::addColumn<int>("others");
        // Runs of 2 at sums 15, 25, 35 and 45 are taken by zebra alone. The other nine symbols are
        // checked against a shared column of expected runs.
        for (int sum : {15, 25, 35, 45})
            QTest::addRow("%d", sum) << sum << 2 << 0;
        QTest::newRow("21") << 21 << 3 << 3;
        QTest::newRow("41") << 41 << 3 << 3;
        QTest::newRow("31") << 31 << 4 << 4;
        QTest::newRow("51") << 51 << 5 << 5;
        for (int sum : {0, 8, 14, 18, 24, 28, 34, 38, 43, 44, 50})
            QTest::addRow("%d", sum) << sum << 0 << 0;
    }
    void matchRuns() {
        QFETCH(int, sum);
        QFETCH(int, zebra);
        QFETCH(int, others);
        QCOMPARE(matchRun(int16_t(sum), Zebra), zebra);
        for (Symbol symbol : {J, K, Panda, Rhino, Q, Parrot, Panther, Giraffe, Tiger})
            QCOMPARE(matchRun(int16_t(sum), symbol), others);
    }

    void paytable() {
        QCOMPARE(linePay(Panther, 5), 1500);
        QCOMPARE(linePay(Zebra, 2), 2);
        QCOMPARE(linePay(K, 2), 0);
        QCOMPARE(linePay(Parrot, 4), 75);
        // linePay gives 0 for Lion 5, and scatterFactor gives 0 for a single scatter.
        QCOMPARE(linePay(Lion, 5), 0);
        QCOMPARE(scatterFactor(1), 0);
        QCOMPARE(scatterFactor(5), 20);
    }

    void entryResets_data() {
        QTest::addColumn<int>("freespinmode");
        QTest::addColumn<int>("freetotal");
        QTest::newRow("paid spin") << 0 << 0;
        // A free spin (mode -1) keeps freetotal and spinsawarded, while a paid spin zeroes both.
        QTest::newRow("free spin") << -1 << 300;
    }
    void entryResets() {
        QFETCH(int, freespinmode);
        QFETCH(int, freetotal);
        MachineState state;
        state.freespinmode = static_cast<int16_t>(freespinmode);
        state.freetotal = 300;
        state.spinsawarded = 15;
        state.wildmultiplier = 5;
        state.spinwin = 40;
        state.risk = 40;
        state.scattertick = 3;
        state.scatterframe = 4;
        state.winline.fill(7);
        state.wincount[2] = 3;
        resetForValuation(state);
        QCOMPARE(state.freetotal, freetotal);
        QCOMPARE(state.spinsawarded, int16_t(freetotal == 0 ? 0 : 15));
        QCOMPARE(state.wildmultiplier, int16_t(1));
        QCOMPARE(state.spinwin, 0);
        QCOMPARE(state.risk, 0);
        QCOMPARE(state.scattertick, int16_t(0));
        QCOMPARE(state.scatterframe, int16_t(0));
        // winline is cleared entirely, but wincount[2] keeps its 3.
        QCOMPARE(state.winline, LineArray{});
        QCOMPARE(state.wincount[2], int16_t(3));
    }
};

// No QApplication is created because these tests build no widgets.
QTEST_APPLESS_MAIN(EvaluationTest)
#include "evaluation_test.moc"
