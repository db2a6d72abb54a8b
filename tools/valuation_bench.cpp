// Draws valued per second on one core, and one pass over every fresh draw at 25 lines.
#include "result/evaluation.h"
#include "spin/match_records.h"
#include "spin/reel_strips.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace zrn;

namespace {

// Every draw of the five reels, one stop per reel; at 22 stops this is 5,153,632, within int
// range.
constexpr int kAllDraws = kStops * kStops * kStops * kStops * kStops;

// Stops of draw 0..22^5-1, reel 1 fastest.
std::array<int, kReels> stopsOf(int index) {
    std::array<int, kReels> stops{};
    // Mixed-radix decode with stops from 1: index 23 gives reel 1 stop 23 % 22 + 1 = 2, then index
    // 1 gives reel 2 stop 2, and the rest stop 1.
    for (int reel = 0; reel < kReels; ++reel, index /= kStops)
        stops[size_t(reel)] = index % kStops + 1;
    return stops;
}

void valueOne(MachineState& state, const std::array<int, kReels>& stops) {
    // The state is reused across draws, so the previous draw's records are cleared before the new
    // stops are recorded and valued.
    clearDrawRecords(state);
    for (int reel = 1; reel <= kReels; ++reel)
        recordReel(state, reel, stops[size_t(reel - 1)]);
    resetForValuation(state);
    valueDraw(state);
}

MachineState playing25Lines() {
    MachineState state;
    state.betperline = 1;
    state.lines = 25;
    return state;
}

void BM_ValueDraw(benchmark::State& bench) {
    MachineState state = playing25Lines();
    int index = 0;
    long long wins = 0;
    for (auto _ : bench) {
        valueOne(state, stopsOf(index));
        wins += state.spinwin;
        // 7919 shares no factor with 22^5, so the stride reaches every draw before any repeats.
        index = (index + 7919) % kAllDraws; // a prime stride visits the draws in a scattered order
    }
    benchmark::DoNotOptimize(wins);
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ValueDraw);

void BM_ExhaustivePass25Lines(benchmark::State& bench) {
    MachineState state = playing25Lines();
    for (auto _ : bench) {
        long long wins = 0;
        for (int index = 0; index < kAllDraws; ++index) {
            valueOne(state, stopsOf(index));
            wins += state.spinwin;
        }
        benchmark::DoNotOptimize(wins);
        // The exhaustive sum at 25 lines and a bet of 1 is fixed, so any change in valuation shows
        // here.
        if (wins != 108638064) bench.SkipWithError("the sum of the wins changed");
    }
    bench.SetItemsProcessed(bench.iterations() * kAllDraws);
}
BENCHMARK(BM_ExhaustivePass25Lines)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
