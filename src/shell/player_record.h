#pragma once
// The player record: the whole persistent state of one account, kept in the settings store as eleven
// text entries under section "player1" ... "player6".
#include <QString>
#include <cstdint>
#include <functional>

namespace zrn {

class SettingsStore;

struct PlayerRecord {
    int16_t howmanyspins = 0;
    int16_t soundonoff = 0; // -1 on; anything else is off
    int16_t machinepay = 0;
    int16_t winroll = 0;
    int16_t reelspeed = 0;
    int32_t amountinvested = 0;
    int32_t wager = 0;
    int32_t total = 0;
    int32_t bank = 0;
    int32_t games = 0;
    QString currentplayer;

    bool soundOn() const { return soundonoff == -1; }
};

// Converts a stored text into a whole number of the variable's width: blanks around it, a sign, digits and
// an optional fraction rounded half to even. Returns false (variable untouched) for empty text, text that is
// no number, or a value that does not fit.
bool convertStored(const QString& text, int16_t& var);
bool convertStored(const QString& text, int32_t& var);

QString playerSection(int account);

// Reads the eleven values of one account into the record; a missing or unconvertible value keeps its
// variable, and failed (when given) runs at that value, before the next is read.
void loadplayer(SettingsStore& store, int account, PlayerRecord& record,
                const std::function<void()>& failed = {});
// Writes the eleven values together under the account named by currentslot ("1" to "6").
void saveplayer(SettingsStore& store, const QString& currentslot, const PlayerRecord& record);

} // namespace zrn
