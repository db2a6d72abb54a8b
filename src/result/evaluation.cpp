/*
 * Values a draw into spinwin. The scatter pay is added first. Then each played line looks up each
 * symbol's match sum in a run table, adds the paytable amount times the line bet, and marks the
 * line.
 */
#include "result/evaluation.h"

#include "result/pay_tables.h"
#include "shell/checked.h"
#include "spin/match_records.h"

#include <array>

namespace zrn {

namespace {

// matchcodes: the run from reel 1 that a sum of reel weights pays. Only the zebra pays a run of 2.
constexpr int kMaxSum = 51;
using RunTable = std::array<int8_t, kMaxSum + 1>;

// Sums left unlisted stay 0, which means no pay. A sum of 21 or 41 gives a run of 3, 31 gives 4
// and 51 gives 5; only the zebra table adds a run of 2 at 15, 25, 35 and 45.
constexpr RunTable runTable(bool pairs) {
    RunTable runs{};
    if (pairs) runs[15] = runs[25] = runs[35] = runs[45] = 2;
    runs[21] = runs[41] = 3;
    runs[31] = 4;
    runs[51] = 5;
    return runs;
}

constexpr RunTable kRuns = runTable(false);
constexpr RunTable kZebraRuns = runTable(true);

inline int runOf(int16_t sum, Symbol symbol) {
    if (sum < 0 || sum > kMaxSum) return 0;
    return symbol == Zebra ? kZebraRuns[std::size_t(sum)] : kRuns[std::size_t(sum)];
}

void valueLine(MachineState& state, int line) {
    for (const PayRow& row : kPaytable) {
        // The symbol's match array is reached through a member pointer indexed by symbol minus 1;
        // a sum outside 0..51 pays nothing.
        const int run = runOf((state.*kMatchArrays[row.symbol - 1])[line], row.symbol);
        if (run == 0) continue;
        // pays covers runs 2..5, so a run of 3 reads pays[1].
        const int32_t pay = row.pays[run - 2];
        if (pay == 0) continue;
        // The product is taken in long long; a pay of 50 at a line bet of 2, for example, adds
        // 100.
        add(state.spinwin, static_cast<long long>(pay) * state.betperline);
        // winline holds the line's own number, and a later paying row on the same line overwrites
        // wincount.
        assign(state.winline[line], line);
        assign(state.wincount[line], run);
    }
}

} // namespace

int matchRun(int16_t sum, Symbol symbol) {
    return runOf(sum, symbol);
}

int32_t linePay(Symbol symbol, int run) {
    if (run < 2 || run > 5) return 0;
    for (const PayRow& row : kPaytable)
        if (row.symbol == symbol) return row.pays[run - 2];
    return 0;
}

int scatterFactor(int16_t scatters) {
    if (scatters < 0 || scatters > 5) return 0;
    return kScatterPays[static_cast<std::size_t>(scatters)];
}

void resetForValuation(MachineState& state) {
    // The award counters clear only outside free-spin mode, so the feature's totals carry across
    // its spins.
    if (state.freespinmode == 0) {
        state.spinsawarded = 0;
        state.freetotal = 0;
    }
    state.wildmultiplier = 1;
    state.spinwin = 0;
    state.risk = 0;
    state.scattertick = 0;
    state.scatterframe = 0;
    state.winline.fill(0);
}

void valueDraw(MachineState& state) {
    // The scatter pay multiplies the total bet: a factor of 5 at a line bet of 2 on 25 lines gives
    // 250.
    const long long scatterPay =
        static_cast<long long>(state.betperline) * scatterFactor(state.scatters) * state.lines;
    add(state.spinwin, scatterPay);
    const int lines = state.lines;
    for (int line = 1; line <= lines && line <= kPaylines; ++line)
        valueLine(state, line);
}

} // namespace zrn
