// Values every one of the 22^5 fresh draws and pins the totals. The totals were computed by the plain
// evaluator below, written straight from the strips, the paylines and the paytable; the evaluator is checked
// draw by draw against the machine's valuation on a sample, and the sums once more by counting combinations.
#include "result/evaluation.h"
#include "spin/match_records.h"
#include "spin/reel_strips.h"

#include <QtTest>

#include <array>
#include <map>
#include <string>

using namespace zrn;

namespace {

constexpr std::array<int, 5> kLineCounts = {1, 5, 10, 15, 25};

struct Totals {
    long long wins = 0;
    long long scatterPays = 0;
    long long winningDraws = 0;
    bool operator==(const Totals&) const = default;
};

// Pinned at a bet of 1, for 1, 5, 10, 15 and 25 lines.
const std::array<Totals, 5> kPinned = {{
    {4599454, 1186470, 939717},
    {22862492, 5932350, 1607225},
    {44099504, 11864700, 2028930},
    {67960102, 17797050, 2238291},
    {108638064, 29661750, 2616809},
}};

// ---- The plain evaluator: symbols as letters, one string per reel, positions 1..24.
// Z zebra, D panda, R rhino, P parrot, N panther, G giraffe, T tiger, W lion (wild), E elephant (scatter).
const std::array<std::string, 5> kStripLetters = {
    "DJKZPJRZQGZEJGQTJDKPKNZP", "ZWKQZJQGERDQJTKZPTQJNGZR", "NZQPDERPGDWZPJQRNTZRJKDZ",
    "RDGKZGERDQWJZKPZJNTZRQPD", "ZPKQDRJNERZGQDJPRTNGKJZP",
};
// Rows of each payline on reels 1..5: T top, M middle, B bottom.
const std::array<std::string, 25> kLineLetters = {
    "MMMMM", "TTTTT", "BBBBB", "TMBMT", "BMTMB", "TTMTT", "BBMBB", "MTTTM", "MBBBM",
    "MMTMM", "MMBMM", "TMMMT", "BMMMB", "TMTMT", "MTMTM", "BMBMB", "MBMBM", "TBTBT",
    "BTBTB", "MTBTM", "MBTBM", "MTMBM", "MBMTM", "TTTMB", "BBBMT",
};
// Pays for runs of 2, 3, 4, 5.
const std::map<char, std::array<int, 4>> kPays = {
    {'R', {0, 20, 40, 125}},   {'N', {0, 300, 600, 1500}}, {'T', {0, 100, 250, 800}}, {'G', {0, 20, 50, 150}},
    {'D', {0, 100, 250, 800}}, {'Z', {2, 10, 20, 100}},    {'K', {0, 15, 50, 175}},   {'Q', {0, 10, 20, 100}},
    {'P', {0, 50, 75, 150}},   {'J', {0, 5, 20, 100}},
};
constexpr int kScatterFactors[6] = {0, 0, 1, 5, 10, 20};

int rowIndex(char row) {
    return row == 'T' ? 0 : row == 'M' ? 1 : 2;
}

char shown(const std::array<int, 5>& stops, int reel, char row) {
    return kStripLetters[size_t(reel)][size_t(stops[size_t(reel)] - 1 + rowIndex(row))];
}

struct PlainResult {
    int scatterPay = 0;
    int win = 0;
    std::array<int, 26> runs{}; // paying run per line
};

PlainResult plainValue(const std::array<int, 5>& stops, int lines) {
    PlainResult result;
    int scatters = 0;
    for (int reel = 0; reel < 5; ++reel)
        for (char row : {'T', 'M', 'B'})
            scatters += shown(stops, reel, row) == 'E';
    result.scatterPay = kScatterFactors[scatters] * lines;
    result.win = result.scatterPay;
    for (int line = 1; line <= lines; ++line) {
        const std::string& rows = kLineLetters[size_t(line - 1)];
        const char first = shown(stops, 0, rows[0]);
        if (first == 'E') continue;
        int run = 1;
        while (run < 5 &&
               (shown(stops, run, rows[size_t(run)]) == first || shown(stops, run, rows[size_t(run)]) == 'W'))
            ++run;
        if (run < 2 || kPays.at(first)[size_t(run - 2)] == 0) continue;
        result.win += kPays.at(first)[size_t(run - 2)];
        result.runs[size_t(line)] = run;
    }
    return result;
}

// ---- The machine's valuation over all draws; the records of reels 1..4 are reused for every stop of reel 5.
std::array<Totals, 5> valueAllDraws() {
    std::array<Totals, 5> totals;
    MachineState cleared;
    cleared.betperline = 1;
    clearDrawRecords(cleared);
    std::array<MachineState, kReels + 1> after; // after[n]: records of reels 1..n
    after[0] = cleared;
    std::array<int, kReels + 1> stop{};
    // Fresh draws only: recordReel never holds a reel.
    for (stop[1] = 1; stop[1] <= kStops; ++stop[1]) {
        after[1] = after[0];
        recordReel(after[1], 1, stop[1]);
        for (stop[2] = 1; stop[2] <= kStops; ++stop[2]) {
            after[2] = after[1];
            recordReel(after[2], 2, stop[2]);
            for (stop[3] = 1; stop[3] <= kStops; ++stop[3]) {
                after[3] = after[2];
                recordReel(after[3], 3, stop[3]);
                for (stop[4] = 1; stop[4] <= kStops; ++stop[4]) {
                    after[4] = after[3];
                    recordReel(after[4], 4, stop[4]);
                    for (stop[5] = 1; stop[5] <= kStops; ++stop[5]) {
                        MachineState& state = after[5];
                        state = after[4];
                        recordReel(state, 5, stop[5]);
                        for (size_t i = 0; i < kLineCounts.size(); ++i) {
                            state.lines = static_cast<int16_t>(kLineCounts[i]);
                            resetForValuation(state);
                            valueDraw(state);
                            totals[i].wins += state.spinwin;
                            totals[i].scatterPays += scatterFactor(state.scatters) * kLineCounts[i];
                            totals[i].winningDraws += state.spinwin > 0;
                        }
                    }
                }
            }
        }
    }
    return totals;
}

} // namespace

class ValuationExhaustiveTest : public QObject {
    Q_OBJECT
private slots:
    void plainEvaluatorAgreesByHand() {
        // Worked example: line 4 panda, lion, panda (run 3); line 1's J pair pays nothing.
        const PlainResult worked = plainValue({1, 1, 3, 2, 3}, 25);
        QCOMPARE(worked.win, 100);
        QCOMPARE(worked.runs[4], 3);
        // Five scatters on 25 lines; the top row is all elephants.
        QCOMPARE(plainValue({12, 9, 6, 7, 9}, 25).win, 500);
        // Line 19: elephant, then four zebras.
        QCOMPARE(plainValue({10, 1, 10, 5, 9}, 25).runs[19], 0);
        QCOMPARE(plainValue({10, 1, 10, 5, 9}, 25).win, 249);
    }

    // The machine's valuation and the plain evaluator agree on every line of a spread sample of draws.
    void sampleAgreesDrawByDraw() {
        int compared = 0;
        for (int index = 0; index < 22 * 22 * 22 * 22 * 22; index += 97) {
            std::array<int, 5> stops;
            for (int reel = 0, rest = index; reel < 5; ++reel, rest /= 22)
                stops[size_t(reel)] = rest % 22 + 1;
            MachineState state;
            state.betperline = 1;
            state.lines = 25;
            clearDrawRecords(state);
            for (int reel = 1; reel <= kReels; ++reel)
                recordReel(state, reel, stops[size_t(reel - 1)]);
            resetForValuation(state);
            valueDraw(state);
            const PlainResult plain = plainValue(stops, 25);
            if (state.spinwin != plain.win) QFAIL(qPrintable(QString("draw %1 wins differ").arg(index)));
            for (int line = 1; line <= kPaylines; ++line)
                if (state.wincount[size_t(line)] != plain.runs[size_t(line)])
                    QFAIL(qPrintable(QString("draw %1 line %2 runs differ").arg(index).arg(line)));
            ++compared;
        }
        QVERIFY(compared > 50000);
    }

    // The sums once more, by counting the stops that show each symbol: no draw is valued.
    void sumsAgreeWithCombinatorics() {
        // perRow[reel][row][letter]: stops at which that row of the reel shows the letter.
        std::array<std::array<std::map<char, long long>, 3>, 5> perRow;
        for (int reel = 0; reel < 5; ++reel)
            for (int stop = 1; stop <= 22; ++stop)
                for (int row = 0; row < 3; ++row)
                    ++perRow[size_t(reel)][size_t(row)][kStripLetters[size_t(reel)][size_t(stop - 1 + row)]];
        // Draws by number of scatters.
        std::array<long long, 6> byScatters = {1, 0, 0, 0, 0, 0};
        for (int reel = 0; reel < 5; ++reel) {
            long long withScatter = 0;
            for (int row = 0; row < 3; ++row)
                withScatter += perRow[size_t(reel)][size_t(row)]['E'];
            std::array<long long, 6> next{};
            for (int m = 0; m < 5; ++m) {
                next[size_t(m)] += byScatters[size_t(m)] * (22 - withScatter);
                next[size_t(m + 1)] += byScatters[size_t(m)] * withScatter;
            }
            byScatters = next;
        }
        for (size_t i = 0; i < kLineCounts.size(); ++i) {
            const int lines = kLineCounts[i];
            long long scatterPays = 0;
            for (int m = 0; m <= 5; ++m)
                scatterPays += byScatters[size_t(m)] * kScatterFactors[m] * lines;
            long long linePays = 0;
            for (int line = 0; line < lines; ++line) {
                const std::string& rows = kLineLetters[size_t(line)];
                for (const auto& [symbol, pays] : kPays) {
                    auto count = [&](int reel, char letter) {
                        return perRow[size_t(reel)][size_t(rowIndex(rows[size_t(reel)]))][letter];
                    };
                    // Draws whose run of this symbol is exactly `run`.
                    long long matching = count(0, symbol);
                    for (int run = 2; run <= 5; ++run) {
                        matching *= count(run - 1, symbol) + count(run - 1, 'W');
                        long long exact = matching;
                        if (run < 5) {
                            exact *= 22 - count(run, symbol) - count(run, 'W');
                            for (int after = run + 1; after < 5; ++after)
                                exact *= 22;
                        }
                        linePays += exact * pays[size_t(run - 2)];
                    }
                }
            }
            QCOMPARE(scatterPays, kPinned[i].scatterPays);
            QCOMPARE(linePays + scatterPays, kPinned[i].wins);
        }
    }

    void everyDrawOnEveryLineCount() {
        const std::array<Totals, 5> totals = valueAllDraws();
        for (size_t i = 0; i < kLineCounts.size(); ++i) {
            qInfo("%d lines: wins %lld, scatter pays %lld, winning draws %lld", kLineCounts[i],
                  totals[i].wins, totals[i].scatterPays, totals[i].winningDraws);
            QVERIFY(totals[i] == kPinned[i]);
        }
    }
};

QTEST_APPLESS_MAIN(ValuationExhaustiveTest)
#include "valuation_exhaustive_test.moc"
