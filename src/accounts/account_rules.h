#pragma once
// Rules of the options window kept apart from its widgets: the settings' option tables, the account and
// statistics captions and the name entry's check.
#include "shell/player_record.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace zrn {

// Payout level of each option Amtpayout(0..2): "Realistic", "Loose", "Dream Machine !!".
constexpr std::array<int16_t, 3> kPayoutLevels{5, 2, 1};
// Reel speed of each option setspeed(0..4), captioned "1" to "5".
constexpr std::array<int16_t, 5> kReelSpeeds{1, 2, 4, 8, 10};

// The option that shows a value; none for a value no option gives.
std::optional<int> payoutOption(int16_t machinepay);
std::optional<int> speedOption(int16_t reelspeed);

// Names are stored as typed and shown in capitals; an account without a name shows "Vacant".
QString shownName(const QString& name);
QString accountCaption(const QString& name);

enum class NameCheck { Empty, TooLong, Accepted };
constexpr int kLongestName = 12;
// A name holds 1 to 12 characters (counted as the player sees them typed, one per code point).
NameCheck checkName(const QString& typed);

// When the statistics are written: they differ in their blanks and in what a count of 0 games shows.
enum class StatsMoment { Opening, Switch, Delete };

// The captions of the statistics. An empty optional is a value that cannot be formed (a difference outside
// 32 bits, a percentage of nothing wagered): that caption keeps its text.
struct StatisticsCaptions {
    QString currentplayer;
    QString games;
    QString wager;
    QString totalwon;
    std::optional<QString> winlose;
    std::optional<QString> returned;
    QString invested;
    QString freespins;
};

StatisticsCaptions statisticsCaptions(const PlayerRecord& record, StatsMoment moment);

// Total won as a whole percentage of the total wagered: the quotient times 100 in double precision, rounded
// down (29 of 100 gives 28). None when nothing was wagered.
std::optional<QString> returnedPercent(int32_t total, int32_t wager);

} // namespace zrn
