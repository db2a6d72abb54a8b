#include "gamble/card_bets.h"

#include "shell/checked.h"

namespace zrn {

namespace {

// Black wins on clubs and spades, red on hearts and diamonds, a suit only on its own.
constexpr std::array<BetRule, 6> kBets{{
    {{false, false, true, false, true}, 2, 103},
    {{false, true, false, true, false}, 2, 106},
    {{false, true, false, false, false}, 4, 112},
    {{false, false, true, false, false}, 4, 111},
    {{false, false, false, true, false}, 4, 111},
    {{false, false, false, false, true}, 4, 107},
}};

} // namespace

const BetRule& betRule(Bet bet) {
    return kBets[static_cast<size_t>(bet)];
}

bool betWins(Bet bet, int card) {
    return card >= 1 && card <= 4 && betRule(bet).winsOn[static_cast<size_t>(card)];
}

Bet suitBet(int index) {
    return static_cast<Bet>(static_cast<int>(Bet::Hearts) + index - 1);
}

int16_t drawCard(RandomSource& random) {
    return static_cast<int16_t>(drawNumber(random, 4));
}

std::optional<int32_t> stakeTimes(int32_t stake, int multiple) {
    int32_t product = stake;
    if (!mul(product, multiple)) return std::nullopt;
    return product;
}

void bookCollect(int32_t& bank, int32_t& total, int32_t risk, int32_t stake) {
    add(bank, risk);
    assign(total, static_cast<long long>(total) + risk - stake);
}

int16_t nextHistCount(int16_t histcount) {
    add(histcount, 1);
    return histcount > 10 ? int16_t(6) : histcount;
}

HistoryStep historyStep(int16_t histcount) {
    if (histcount <= 5) return {histcount, true, {}};
    // The holder with the oldest symbol takes the new one and goes to the right; the others move left.
    const int n = histcount - 5;
    HistoryStep step{n, false, {}};
    for (int place = 1; place <= 5; ++place)
        step.atPlace[static_cast<size_t>(place)] = (n + place - 1) % 5 + 1;
    return step;
}

} // namespace zrn
