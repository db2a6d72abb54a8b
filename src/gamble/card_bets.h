#pragma once
// The rules of the card bets: the six bets, the card draw, the stake steps and the history strip.
#include "shell/platform.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zrn {

// Cards by suit; hearts and diamonds are red, clubs and spades black.
enum Suit : int16_t { Hearts = 1, Clubs = 2, Diamonds = 3, Spades = 4 };

// Pictures of the card list: faces 1 to 4 by suit, suit symbols 5 + suit, the card back and the peel frames
// (the whole back first, the back almost gone last).
constexpr int kCardBack = 5;
constexpr int kPeelFirst = 10, kPeelLast = 24;
constexpr int kCardPictures = 24;
constexpr int kPeelSleepMs = 50;
constexpr int kLossHoldMs = 3000;
constexpr int suitPicture(int card) {
    return 5 + card;
}

// The six bets, each with its win test, stake multiple and win sound.
enum class Bet { Black, Red, Hearts, Clubs, Diamonds, Spades };
struct BetRule {
    std::array<bool, 5> winsOn; // by card 1..4
    int multiple;
    int sound;
};
const BetRule& betRule(Bet bet);
bool betWins(Bet bet, int card);
// The suit button of index 1 to 4 bets on that suit.
Bet suitBet(int index);

// A fresh card, each suit with chance 1/4.
int16_t drawCard(RandomSource& random);

// stake x multiple, or nothing when the product would not fit 32 bits.
std::optional<int32_t> stakeTimes(int32_t stake, int multiple);

// The collect: the amount at risk goes to the credit, and total won changes by the gamble's net gain
// (the amount collected minus the stake taken at the entry). A step that would not fit is skipped.
void bookCollect(int32_t& bank, int32_t& total, int32_t risk, int32_t stake);

// The history strip: five holders at five places. Every bet advances the step, 1 to 10, wrapping to 6.
constexpr int kHistoryTop = 3960;
constexpr int historyLeft(int place) {
    return 360 + 600 * (place - 1);
}
int16_t nextHistCount(int16_t histcount);
struct HistoryStep {
    int holder;                   // the holder that gets the new symbol
    bool firstUse;                // steps 1 to 5: the holder stays at its starting place and is shown
    std::array<int, 6> atPlace{}; // steps 6 to 10: the holder at each place 1..5, oldest on the left
};
HistoryStep historyStep(int16_t histcount);

} // namespace zrn
