/*
 * Checks the fixed reel data of spin/reel_strips against tables written out here: the symbol
 * counts of each strip, the picture rows including the filler rows, the reel weights, the
 * serpentine cell numbers, the cells of each payline and the per-reel lists of lines through each
 * row. The functions are called directly with no window, so the test runs without an application
 * object. Reels, positions and lines are 1-based as the functions take them, and the tables are
 * indexed by reel - 1.
 */
#include "spin/machine_state.h"
#include "spin/reel_strips.h"

#include <QtTest>

#include <map>
#include <set>

using namespace zrn;

// Registers the vector so that it can be a test data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Turns a comma list into numbers; empty parts are skipped, so an empty text gives an empty
// vector.
std::vector<int> parse(const QString& text) {
    std::vector<int> numbers;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts))
        numbers.push_back(part.trimmed().toInt());
    return numbers;
}

} // namespace

class ReelStripsTest : public QObject {
    Q_OBJECT
private slots:
    // The counts per strip are stated apart from the strips themselves, so they catch a mistyped position.
    void stripsHoldTheirSymbolCounts() {
        // Each reel's counts sum to 24, e.g. reel 1: 4+3+4+2+1+2+3+1+2+1+0+1.
        const std::map<Symbol, std::array<int, kReels>> counts = {
            {J, {4, 3, 2, 2, 3}},      {K, {3, 2, 1, 2, 2}},       {Zebra, {4, 4, 4, 4, 3}},
            {Panda, {2, 1, 3, 3, 2}},  {Rhino, {1, 2, 3, 3, 3}},   {Q, {2, 4, 2, 2, 2}},
            {Parrot, {3, 1, 3, 2, 3}}, {Panther, {1, 1, 2, 1, 2}}, {Giraffe, {2, 2, 1, 2, 2}},
            {Tiger, {1, 2, 1, 1, 1}},  {Lion, {0, 1, 1, 1, 0}},    {Elephant, {1, 1, 1, 1, 1}},
        };
        for (const auto& [symbol, perReel] : counts) {
            for (int reel = 1; reel <= kReels; ++reel) {
                int n = 0;
                for (int position = 1; position <= kStripPositions; ++position)
                    n += stripSymbol(reel, position) == symbol;
                QCOMPARE(n, perReel[reel - 1]);
            }
        }
    }

    void reelPictureRowsFollowTheStrip() {
        for (int reel = 1; reel <= kReels; ++reel)
            for (int position = 1; position <= kStripPositions; ++position)
                QCOMPARE(reelRowSymbol(reel, position), stripSymbol(reel, position));
        // Rows 0 and 25 to 28 of each reel picture are not strip positions and hold these fixed
        // symbols.
        const Symbol fillers[5][kReels] = {
            {Zebra, K, Parrot, Elephant, K}, {Rhino, Lion, Rhino, Lion, Q}, {Q, K, Q, K, Panther},
            {K, Q, Parrot, Rhino, Giraffe},  {Parrot, J, K, J, Q},
        };
        const int rows[5] = {0, 25, 26, 27, 28};
        for (int i = 0; i < 5; ++i)
            for (int reel = 1; reel <= kReels; ++reel)
                QCOMPARE(reelRowSymbol(reel, rows[i]), fillers[i][reel - 1]);
    }

    // Every one of the 32 subsets of the five reels (bit r - 1 for reel r) must give a different
    // weight sum, so a sum tells which reels it came from.
    void weightSumsNameTheirReels() {
        std::set<int> sums;
        for (int subset = 0; subset < 32; ++subset) {
            int sum = 0;
            for (int reel = 1; reel <= kReels; ++reel)
                if (subset & (1 << (reel - 1))) sum += reelWeight(reel);
            sums.insert(sum);
        }
        QCOMPARE(int(sums.size()), 32);
        QCOMPARE(reelWeight(1) + reelWeight(2) + reelWeight(3) + reelWeight(4) + reelWeight(5), 51);
    }

    void cellsAreSerpentine() {
        // Numbering runs down reel 1, up reel 2 and so on, e.g. reel 2's bottom cell is 4 and its
        // top cell is 6; the Row values index the rows from Top to Bottom.
        const int cells[3][kReels] = {{1, 6, 7, 12, 13}, {2, 5, 8, 11, 14}, {3, 4, 9, 10, 15}};
        for (int row = Top; row <= Bottom; ++row)
            for (int reel = 1; reel <= kReels; ++reel)
                QCOMPARE(cellNumber(reel, static_cast<Row>(row)), cells[row][reel - 1]);
    }

    void paylineCells_data() {
        QTest::addColumn<int>("payline");
        QTest::addColumn<std::vector<int>>("cells");
        const char* table[kPaylines] = {
            "2,5,8,11,14", "1,6,7,12,13", "3,4,9,10,15", "1,5,9,11,13", "3,5,7,11,15",
            "1,6,8,12,13", "3,4,8,10,15", "2,6,7,12,14", "2,4,9,10,14", "2,5,7,11,14",
            "2,5,9,11,14", "1,5,8,11,13", "3,5,8,11,15", "1,5,7,11,13", "2,6,8,12,14",
            "3,5,9,11,15", "2,4,8,10,14", "1,4,7,10,13", "3,6,9,12,15", "2,6,9,12,14",
            "2,4,7,10,14", "2,6,8,10,14", "2,4,8,12,14", "1,6,7,11,15", "3,4,9,11,13",
        };
        for (int line = 1; line <= kPaylines; ++line)
            QTest::addRow("line %d", line) << line << parse(table[line - 1]);
    }
    void paylineCells() {
        QFETCH(int, payline);
        QFETCH(std::vector<int>, cells);
        for (int reel = 1; reel <= kReels; ++reel)
            QCOMPARE(lineCell(payline, reel), cells[reel - 1]);
    }

    void rowListsAreDerivedFromThePaylines_data() {
        QTest::addColumn<int>("reel");
        QTest::addColumn<std::vector<int>>("top");
        QTest::addColumn<std::vector<int>>("middle");
        QTest::addColumn<std::vector<int>>("bottom");
        QTest::newRow("reel 1") << 1 << parse("2,4,6,12,14,18,24") << parse("1,8,9,10,11,15,17,20,21,22,23")
                                << parse("3,5,7,13,16,19,25");
        QTest::newRow("reel 2") << 2 << parse("2,6,8,15,19,20,22,24") << parse("1,4,5,10,11,12,13,14,16")
                                << parse("3,7,9,17,18,21,23,25");
        QTest::newRow("reel 3") << 3 << parse("2,5,8,10,14,18,21,24") << parse("1,6,7,12,13,15,17,22,23")
                                << parse("3,4,9,11,16,19,20,25");
        QTest::newRow("reel 4") << 4 << parse("2,6,8,15,19,20,23") << parse("1,4,5,10,11,12,13,14,16,24,25")
                                << parse("3,7,9,17,18,21,22");
        QTest::newRow("reel 5") << 5 << parse("2,4,6,12,14,18,25") << parse("1,8,9,10,11,15,17,20,21,22,23")
                                << parse("3,5,7,13,16,19,24");
    }
    void rowListsAreDerivedFromThePaylines() {
        QFETCH(int, reel);
        QFETCH(std::vector<int>, top);
        QFETCH(std::vector<int>, middle);
        QFETCH(std::vector<int>, bottom);
        QCOMPARE(rowLines(reel, Top), top);
        QCOMPARE(rowLines(reel, Middle), middle);
        QCOMPARE(rowLines(reel, Bottom), bottom);
    }
};

QTEST_APPLESS_MAIN(ReelStripsTest)
#include "reel_strips_test.moc"
