// What the machine pays at payout levels 5, 2 and 1, by the game's own rules: paid spins at 25 lines and a
// bet of 1, each with the free-spin feature it awards played to the take-win.
//   payout_sim [paid spins per level]     (default 1,000,000)
#include "result/round.h"
#include "shell/system_random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace zrn;

namespace {

constexpr long long kDefaultPaidSpins = 1000000;
constexpr int16_t kLevels[] = {5, 2, 1};
constexpr int16_t kBetPerLine = 1, kLines = 25;
constexpr double kZ95 = 1.96;

// Counts the draws, voids and awards as the round reports them.
struct Tally : RoundSink {
    void valuing() override { ++draws; }
    void redrawing() override { ++voids; }
    void awarding(const AwardBooked&) override { ++awards; }
    long long draws = 0, voids = 0, awards = 0;
};

struct LevelResult {
    double returned = 0;  // credited / wagered
    double halfWidth = 0; // of the 95 % confidence interval
    double awardsPerPaid = 0, freeSpinsPerPaid = 0, voidsPerDraw = 0;
    double spinsPerSecond = 0; // paid and free spins
};

LevelResult simulate(int16_t level, long long paidSpins, RandomSource& random) {
    MachineState state;
    state.betperline = kBetPerLine;
    state.lines = kLines;
    PlayerRecord record;
    record.machinepay = level;
    record.reelspeed = 1;
    const int32_t bet = kBetPerLine * kLines;
    Tally tally;
    long long freeSpins = 0;
    long long credited = 0;
    long double creditedSquares = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long spin = 0; spin < paidSpins; ++spin) {
        // A fresh record each round keeps the 32-bit books far from their limits.
        record.bank = record.total = record.wager = record.games = 0;
        record.howmanyspins = 0;
        freeSpins += playRound(state, record, random, tally);
        // The bet was taken from the bank: what the round credited is the bank plus the bet.
        const long long roundCredit = static_cast<long long>(record.bank) + bet;
        credited += roundCredit;
        creditedSquares += static_cast<long double>(roundCredit) * roundCredit;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    // The return of one paid spin, its whole feature included, is credit / bet; the mean of these is the
    // return, and its standard error gives the interval.
    const auto n = static_cast<double>(paidSpins);
    const double mean = static_cast<double>(credited) / n / bet;
    const double meanSquare = static_cast<double>(creditedSquares / paidSpins) / (double(bet) * bet);
    const double variance = paidSpins > 1 ? (meanSquare - mean * mean) * n / (n - 1) : 0;
    LevelResult result;
    result.returned = mean;
    result.halfWidth = kZ95 * std::sqrt(std::max(variance, 0.0) / n);
    result.awardsPerPaid = static_cast<double>(tally.awards) / n;
    result.freeSpinsPerPaid = static_cast<double>(freeSpins) / n;
    result.voidsPerDraw = static_cast<double>(tally.voids) / static_cast<double>(tally.draws);
    result.spinsPerSecond = (n + static_cast<double>(freeSpins)) / elapsed.count();
    return result;
}

bool parseCount(const char* text, long long& count) {
    char* end = nullptr;
    count = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && count > 0;
}

} // namespace

int main(int argc, char** argv) {
    long long paidSpins = kDefaultPaidSpins;
    if (argc > 2 || (argc == 2 && !parseCount(argv[1], paidSpins))) {
        std::fprintf(stderr, "usage: %s [paid spins per level]\n", argv[0]);
        return 2;
    }
    SystemRandom random;
    for (const int16_t level : kLevels) {
        const LevelResult r = simulate(level, paidSpins, random);
        std::printf("level %d: return %.4f \u00b1 %.4f (95 %%), awards/paid %.4f, free spins/paid %.3f, "
                    "voids/draw %.3f, %.1f M spins/s\n",
                    level, r.returned, r.halfWidth, r.awardsPerPaid, r.freeSpinsPerPaid, r.voidsPerDraw,
                    r.spinsPerSecond / 1e6);
        std::fflush(stdout);
    }
    return 0;
}
