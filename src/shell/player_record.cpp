#include "shell/player_record.h"

#include "shell/checked.h"
#include "shell/platform.h"

#include <optional>
#include <type_traits>

namespace zrn {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The longest whole part (without leading zeros) that can still fit 32 bits; anything longer is out of
// range for every width, which also keeps the arithmetic below far from overflowing.
constexpr qsizetype maxWholeDigits = 10;

// Rounds half to even on the fraction's digits themselves, so a long fraction loses nothing to a double.
bool roundsUp(long long whole, QStringView fraction) {
    if (fraction.isEmpty() || fraction[0] < u'5') return false;
    if (fraction[0] > u'5') return true;
    for (const QChar c : fraction.mid(1))
        if (c != u'0') return true;
    return whole % 2 != 0;
}

QStringView withoutBlanksAround(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return QStringView(text).sliced(begin, end - begin);
}

// The run of digits 0-9 that starts at from.
QStringView digitsAt(QStringView text, qsizetype from) {
    qsizetype to = from;
    while (to < text.size() && isDigit(text[to]))
        ++to;
    return text.sliced(from, to - from);
}

// Exact for any length of digits: a whole part that cannot fit is refused before it is added up.
std::optional<long long> roundedMagnitude(QStringView whole, QStringView fraction) {
    while (whole.size() > 1 && whole[0] == u'0')
        whole = whole.sliced(1);
    if (whole.size() > maxWholeDigits) return std::nullopt;
    long long magnitude = 0;
    for (const QChar c : whole)
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    return roundsUp(magnitude, fraction) ? magnitude + 1 : magnitude;
}

// A stored number is: ASCII blanks or tabs around it, an optional "+" or "-", one or more digits 0-9,
// optionally "." followed by one or more digits. Nothing else counts ("1e3", "0x10", "1,000", ".5", "5.",
// "--1", a sign apart from its digits, other blanks or digit sets): such a text keeps the old value.
std::optional<long long> parseStored(const QString& text) {
    const QStringView number = withoutBlanksAround(text);
    const bool hasSign = number.startsWith(u'-') || number.startsWith(u'+');
    const QStringView whole = digitsAt(number, hasSign ? 1 : 0);
    qsizetype at = (hasSign ? 1 : 0) + whole.size();
    QStringView fraction;
    if (at < number.size() && number[at] == u'.') {
        fraction = digitsAt(number, at + 1);
        if (fraction.isEmpty()) return std::nullopt;
        at += 1 + fraction.size();
    }
    if (whole.isEmpty() || at != number.size()) return std::nullopt;
    const std::optional<long long> magnitude = roundedMagnitude(whole, fraction);
    if (!magnitude) return std::nullopt;
    return number.startsWith(u'-') ? -*magnitude : *magnitude;
}

template <typename T> bool convertInto(const QString& text, T& var) {
    const std::optional<long long> value = parseStored(text);
    return value && assign(var, *value);
}

// The eleven entries in record order: key and variable. Load and save both walk this one list.
template <typename Record, typename Visit> void forEachEntry(Record& record, Visit visit) {
    visit(u"howmanyspins", record.howmanyspins);
    visit(u"soundonoff", record.soundonoff);
    visit(u"machinepay", record.machinepay);
    visit(u"winroll", record.winroll);
    visit(u"reelspeed", record.reelspeed);
    visit(u"amountinvested", record.amountinvested);
    visit(u"wager", record.wager);
    visit(u"total", record.total);
    visit(u"bank", record.bank);
    visit(u"games", record.games);
    visit(u"currentplayer", record.currentplayer);
}

// "1" to "6" name an account; anything else cannot come from the options window, and a save under a made-up
// section would only scatter records, so it names none.
std::optional<int> accountOfSlot(const QString& currentslot) {
    if (currentslot.size() != 1 || currentslot[0] < u'1' || currentslot[0] > u'6') return std::nullopt;
    return currentslot[0].unicode() - u'0';
}

} // namespace

bool convertStored(const QString& text, int16_t& var) {
    return convertInto(text, var);
}
bool convertStored(const QString& text, int32_t& var) {
    return convertInto(text, var);
}

QString playerSection(int account) {
    return QStringLiteral("player") + QString::number(account);
}

void loadplayer(SettingsStore& store, int account, PlayerRecord& record,
                const std::function<void()>& failed) {
    const QString section = playerSection(account);
    forEachEntry(record, [&](const char16_t* key, auto& var) {
        const QString text = store.get(section, QString::fromUtf16(key));
        if constexpr (std::is_same_v<std::decay_t<decltype(var)>, QString>)
            var = text;
        else if (!convertStored(text, var) && failed)
            failed();
    });
}

void saveplayer(SettingsStore& store, const QString& currentslot, const PlayerRecord& record) {
    const std::optional<int> account = accountOfSlot(currentslot);
    if (!account) return;
    QList<StoreEntry> entries;
    forEachEntry(record, [&](const char16_t* key, const auto& var) {
        if constexpr (std::is_same_v<std::decay_t<decltype(var)>, QString>)
            entries.push_back({QString::fromUtf16(key), var});
        else
            entries.push_back({QString::fromUtf16(key), QString::number(var)});
    });
    // One save of the whole record: a record half old and half new would break its books.
    store.saveSection(playerSection(*account), entries);
}

} // namespace zrn
