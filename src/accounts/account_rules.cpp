/*
 * Builds the option lookups, account captions, name check and statistics captions of the options
 * window from plain values and a PlayerRecord, without touching widgets. Each statistics caption
 * is a title, a run of blanks chosen by the StatsMoment and by whether numbers are shown, then the
 * value. statisticsCaptions drives prefix, winLoseValue and returnedPercent. A value that cannot
 * be formed leaves its optional empty.
 */
#include "accounts/account_rules.h"

#include <QList>
#include <cmath>

namespace zrn {

namespace {

// Linear scan that returns the index of the first equal entry, so a repeated value maps to its
// lowest option; 4 in kReelSpeeds gives option 2.
template <std::size_t N> std::optional<int> optionOf(const std::array<int16_t, N>& values, int16_t value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value) return static_cast<int>(i);
    return std::nullopt;
}

QString blanks(int count) {
    return QString(count, QChar(u' '));
}

// One statistics caption: its title and the blanks after it, with a number at the opening, the switch and
// the delete, and without a number (no games played) at the opening and the switch.
struct CaptionForm {
    const char* title;
    std::array<int, 3> numberedBlanks;
    std::array<int, 2> plainBlanks;
};

constexpr CaptionForm kCurrentPlayer{"Current Player", {4, 3, 3}, {4, 4}};
constexpr CaptionForm kGames{"Games Played", {12, 12, 12}, {6, 10}};
constexpr CaptionForm kWager{"Total Wagered", {11, 11, 11}, {5, 9}};
constexpr CaptionForm kTotalWon{"Total Won", {19, 19, 19}, {6, 10}};
constexpr CaptionForm kWinLose{"Winning/Losing", {11, 11, 11}, {5, 6}};
constexpr CaptionForm kInvested{"Total Invested", {13, 13, 13}, {6, 5}};
constexpr CaptionForm kFreeSpins{"Freespins Won", {12, 5, 5}, {5, 5}};
constexpr CaptionForm kReturned{"Returned To Player", {0, 0, 0}, {5, 1}};
const QString kReturnedNumbered = QStringLiteral("Returned To Player     % ");

// The moment's enum value picks the column. plainBlanks holds only the Opening and Switch columns,
// so it must never be read at Delete; statisticsCaptions asks for plain forms only at those two
// moments. kWager at Switch without numbers gives "Total Wagered" plus 9 blanks.
QString prefix(const CaptionForm& form, StatsMoment moment, bool numbered) {
    const int column = static_cast<int>(moment);
    const int count = numbered ? form.numberedBlanks[static_cast<std::size_t>(column)]
                               : form.plainBlanks[static_cast<std::size_t>(column)];
    return QString::fromLatin1(form.title) + blanks(count);
}

std::optional<QString> winLoseValue(const PlayerRecord& r) {
    // The subtraction is done in long long, so a result beyond 32 bits is caught rather than
    // wrapped; a bank of 100 with 250 invested gives "-150".
    const long long difference = static_cast<long long>(r.bank) - r.amountinvested;
    if (difference < INT32_MIN || difference > INT32_MAX) return std::nullopt;
    return QString::number(difference);
}

} // namespace

std::optional<int> payoutOption(int16_t machinepay) {
    return optionOf(kPayoutLevels, machinepay);
}

std::optional<int> speedOption(int16_t reelspeed) {
    return optionOf(kReelSpeeds, reelspeed);
}

QString shownName(const QString& name) {
    return name.toUpper();
}

QString accountCaption(const QString& name) {
    return name.isEmpty() ? QStringLiteral("Vacant") : shownName(name);
}

NameCheck checkName(const QString& typed) {
    if (typed.isEmpty()) return NameCheck::Empty;
    if (typed.toUcs4().size() > kLongestName) return NameCheck::TooLong;
    return NameCheck::Accepted;
}

std::optional<QString> returnedPercent(int32_t total, int32_t wager) {
    // Guards the division; the caller keeps the caption's existing text.
    if (wager == 0) return std::nullopt;
    // A total of 150 on a wager of 200 gives 0.75, times 100 is 75, printed without decimals as
    // "75". A loss of -1 on 200 floors -0.5 to "-1".
    const double quotient = static_cast<double>(total) / static_cast<double>(wager);
    const double percent = std::floor(quotient * 100.0);
    // No "-0" for nothing won.
    return QString::number(percent == 0.0 ? 0.0 : percent, 'f', 0);
}

StatisticsCaptions statisticsCaptions(const PlayerRecord& r, StatsMoment moment) {
    // A delete writes its numbers, all 0 but the credit difference, whatever the count of games.
    const bool numbered = moment == StatsMoment::Delete || r.games != 0;
    StatisticsCaptions c;
    c.currentplayer = prefix(kCurrentPlayer, moment, r.games != 0 || moment == StatsMoment::Delete) +
                      shownName(r.currentplayer);
    if (!numbered) {
        c.games = prefix(kGames, moment, false);
        c.wager = prefix(kWager, moment, false);
        c.totalwon = prefix(kTotalWon, moment, false);
        c.winlose = prefix(kWinLose, moment, false);
        c.returned = prefix(kReturned, moment, false);
        c.invested = prefix(kInvested, moment, false);
        c.freespins = prefix(kFreeSpins, moment, false);
        return c;
    }
    c.games = prefix(kGames, moment, true) + QString::number(r.games);
    c.wager = prefix(kWager, moment, true) + QString::number(r.wager);
    c.totalwon = prefix(kTotalWon, moment, true) + QString::number(r.total);
    // Left empty when the difference falls outside 32 bits.
    if (const auto value = winLoseValue(r)) c.winlose = prefix(kWinLose, moment, true) + *value;
    // At Delete the percentage caption ends after its fixed blanks with no number, even when
    // something was wagered.
    if (moment == StatsMoment::Delete)
        c.returned = kReturnedNumbered;
    else if (const auto percent = returnedPercent(r.total, r.wager))
        c.returned = kReturnedNumbered + *percent;
    c.invested = prefix(kInvested, moment, true) + QString::number(r.amountinvested);
    c.freespins = prefix(kFreeSpins, moment, true) + QString::number(r.howmanyspins);
    return c;
}

} // namespace zrn
