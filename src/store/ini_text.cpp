#include "store/ini_text.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QVariant>
#include <array>

namespace zrn::ini {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes that end a line or change how the rest of it reads, looked up: every byte of the file is asked.
constexpr std::array<bool, 256> significantBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : {'\n', '\r', '"', ';', '=', '\\'})
        table[uchar(c)] = true;
    return table;
}();

bool isSpecial(char c) {
    return significantBytes[uchar(c)];
}

bool isHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The letter of a control character's escape, or 0.
char namedEscape(char16_t c) {
    switch (c) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    case '\v':
        return 'v';
    default:
        return 0;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// One line of the file as the reader sees it: its bytes from the first that is not blank, and its first '='
// outside quotes (-1 when it has none).
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
};

// The reader's rules for where a line ends: a quoted text and a backslash run on over a line break, and a ';'
// outside quotes ends the line (one that starts a line makes the line a comment, which is skipped).
bool nextLine(QByteArrayView data, qsizetype& pos, Line& line) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    while (i < size) {
        const char ch = data[i++];
        if (!isSpecial(ch)) continue;
        if (ch == '=') {
            if (!inQuotes && line.equals == -1) line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i >= size) continue;
            const char escaped = data[i++];
            if (i < size && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                ++i;
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == line.start + 1) { // a comment
            while (i < size && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < size && isSpace(data[i]))
                ++i;
            line.start = i;
        } else if (!inQuotes) {
            --i;
            break;
        }
    }
    pos = i;
    line.end = i;
    return line.end > line.start;
}

// "%XX" and "%UXXXX" are characters, a backslash is the '/' of a key path.
QString unescapedKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    QString result;
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar ch = decoded[i];
        if (ch != u'%' || i == decoded.size() - 1) {
            result += ch == u'\\' ? QChar(u'/') : ch;
            ++i;
            continue;
        }
        const bool wide = decoded[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = first + digits <= decoded.size();
        const ushort code = ok ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// The name of the section a header line opens; "[General]" is the file's top level, which no name here is.
QString sectionName(QByteArrayView header) {
    qsizetype close = header.indexOf(']');
    if (close < 0) close = header.size();
    const QByteArrayView name = header.sliced(1, close - 1).trimmed();
    const QByteArray lower = name.toByteArray().toLower();
    if (lower == "general") return {};
    if (lower == "%general") return QString::fromLatin1(name.sliced(1));
    return unescapedKey(name);
}

// A value as the reader unescapes it: quotes and backslash escapes, blanks around trimmed unless quoted or
// escaped, and an unquoted comma making it a list.
class ValueReader {
public:
    explicit ValueReader(QByteArrayView value) : raw(value) {}

    // The text, and whether the value was a list of texts (then in items).
    bool read() {
        skipBlanks();
        while (i < raw.size()) {
            if (!step()) return finish();
        }
        if (!quoted) chopBlanks();
        return finish();
    }
    QString text;
    QStringList items;

private:
    bool step() {
        const char ch = raw[i];
        if (ch == '\\') return escape();
        if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipBlanks();
        } else if (ch == ',' && !inQuotes) {
            if (!quoted) chopBlanks();
            isList = true;
            items.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                ++j;
            text += utf8(raw.sliced(i, j - i));
            i = j;
        }
        return true;
    }

    // False when the value ends inside the escape: then its blanks are kept.
    bool escape() {
        if (++i >= raw.size()) return false;
        const char ch = raw[i++];
        static constexpr char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                            {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                            {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
        for (const auto& code : codes) {
            if (ch == code[0]) {
                text += QLatin1Char(code[1]);
                keptUpTo = text.size();
                return true;
            }
        }
        if (ch == 'x' && i >= raw.size()) return false;
        if (ch == 'x' && isHexDigit(uchar(raw[i]))) return number(16);
        if (ch >= '0' && ch <= '7') {
            --i;
            return number(8);
        }
        if ((ch == '\n' || ch == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') &&
            raw[i] != ch)
            ++i;
        keptUpTo = text.size(); // any other escaped character is dropped
        return true;
    }

    bool number(int base) {
        char16_t value = 0;
        while (i < raw.size() && (base == 16 ? isHexDigit(uchar(raw[i])) : (raw[i] >= '0' && raw[i] <= '7')))
            value = char16_t(value * base + hexValue(raw[i++]));
        text += QChar(value);
        keptUpTo = text.size();
        return i < raw.size();
    }

    void skipBlanks() {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        keptUpTo = text.size();
    }

    void chopBlanks() {
        while (text.size() > keptUpTo && (text.back() == u' ' || text.back() == u'\t'))
            text.chop(1);
    }

    bool finish() {
        if (isList) items.append(text);
        return isList;
    }

    QByteArrayView raw;
    qsizetype i = 0;
    qsizetype keptUpTo = 0; // blanks before here are the text's own
    bool inQuotes = false;
    bool quoted = false;
    bool isList = false;
    QStringDecoder utf8{QStringDecoder::Utf8};
};

// A value stored as a Qt data stream.
QString streamedText(const QString& item) {
    const bool dateTime = item.startsWith(u"@DateTime(");
    QByteArray bytes = item.sliced(dateTime ? 10 : 9).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
    QVariant value;
    stream >> value;
    return value.toString();
}

// Typed values ("@Rect(...)", "@Variant(...)") read as the nearest text; "@@" is how a text that starts with
// '@' is stored.
QString textOfItem(const QString& item) {
    if (!item.startsWith(u'@')) return item;
    if (item.startsWith(u"@@")) return item.sliced(1);
    if (!item.endsWith(u')')) return item;
    if (item.startsWith(u"@ByteArray(")) return QString::fromUtf8(item.sliced(11).chopped(1).toLatin1());
    if (item.startsWith(u"@String(")) return item.sliced(8).chopped(1);
    if (item.startsWith(u"@Variant(") || item.startsWith(u"@DateTime(")) return streamedText(item);
    for (const char16_t* type : {u"@Rect(", u"@Size(", u"@Point("})
        if (item.startsWith(QStringView(type))) return {};
    return item == u"@Invalid()" ? QString() : item;
}

QString textOf(QByteArrayView raw) {
    ValueReader reader(raw);
    if (!reader.read()) return textOfItem(reader.text);
    QStringList texts;
    for (const QString& item : reader.items) {
        if (item.startsWith(u'@') && !item.startsWith(u"@@")) return {}; // a list of typed values
        texts << textOfItem(item);
    }
    return texts.join(u", ");
}

// Walks the file line by line and knows the section each line is in.
class Scanner {
public:
    explicit Scanner(QByteArrayView file) : Scanner(file, 0, {}) {}
    // From a point where a line may begin, in the given section.
    Scanner(QByteArrayView file, qsizetype start, QString in)
        : data(file), pos(start == 0 && file.startsWith("\xef\xbb\xbf") ? 3 : start), from(pos),
          section(std::move(in)) {}

    bool next() {
        const qsizetype start = pos;
        if (!nextLine(data, pos, line)) return false;
        from = start;
        header = data[line.start] == '[';
        if (header) section = sectionName(data.sliced(line.start, line.end - line.start));
        return true;
    }
    bool isKey() const { return !header && line.equals >= 0; }
    QByteArrayView rawKey() const { return data.sliced(line.start, line.equals - line.start).trimmed(); }
    QString key() const { return unescapedKey(rawKey()); }
    QByteArrayView value() const { return data.sliced(line.equals + 1, line.end - line.equals - 1); }
    // Where the line's own line break ends.
    qsizetype afterBreak() const {
        qsizetype end = line.end;
        if (end < data.size() && data[end] == '\r') ++end;
        if (end < data.size() && data[end] == '\n') ++end;
        return end;
    }

    QByteArrayView data;
    qsizetype pos;
    qsizetype from; // where the search for the current line began: a line may begin there
    Line line;
    bool header = false;
    QString section;
};

QByteArray linesOf(const QList<StoreEntry>& entries) {
    QByteArray lines;
    for (const StoreEntry& entry : entries)
        lines += escapedKey(entry.key) + '=' + escapedText(entry.value) + '\n';
    return lines;
}

// As the INI writer names it, except that a name it would take for the top level keeps its own case.
QByteArray sectionHeader(const QString& name) {
    const QByteArray escaped = escapedKey(name);
    if (escaped.compare("general", Qt::CaseInsensitive) == 0) return "[%" + escaped + "]\n";
    return '[' + escaped + "]\n";
}

void appendOnItsOwnLine(QByteArray& out, const QByteArray& lines) {
    if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r')) out += '\n';
    out += lines;
}

} // namespace

Section sectionOf(QByteArrayView file, const QString& section) {
    Section found;
    Scanner scan(file);
    while (scan.next())
        if (scan.isKey() && scan.section == section) found.insert(scan.key(), textOf(scan.value()));
    return found;
}

QList<NamedSection> contentsOf(QByteArrayView file) {
    QList<NamedSection> sections;
    QHash<QString, qsizetype> sectionAt;
    QHash<QString, QHash<QString, qsizetype>> keyAt;
    Scanner scan(file);
    while (scan.next()) {
        if (!scan.isKey()) continue;
        auto found = sectionAt.constFind(scan.section);
        if (found == sectionAt.constEnd()) {
            found = sectionAt.insert(scan.section, sections.size());
            sections.append({scan.section, {}});
        }
        QList<StoreEntry>& entries = sections[*found].entries;
        QHash<QString, qsizetype>& keys = keyAt[scan.section];
        const QString key = scan.key();
        const QString text = textOf(scan.value());
        const auto at = keys.constFind(key);
        if (at != keys.constEnd()) {
            entries[*at].value = text;
        } else {
            keys.insert(key, entries.size());
            entries.append({key, text});
        }
    }
    return sections;
}

Reading readingOf(QByteArrayView file) {
    Reading reading;
    Scanner scan(file);
    while (scan.next())
        if (scan.isKey()) reading[scan.section].insert(scan.key(), textOf(scan.value()));
    return reading;
}

namespace {

struct KeyLine {
    QString section;
    QByteArrayView key;
    QByteArrayView value;
    bool operator==(const KeyLine& other) const {
        return section == other.section && key.size() == other.key.size() &&
               value.size() == other.value.size() && std::equal(key.begin(), key.end(), other.key.begin()) &&
               std::equal(value.begin(), value.end(), other.value.begin());
    }
};

// The lines of one part of a text, as the reader reads them in the whole text.
struct Part {
    QList<KeyLine> others; // the key lines that set none of the entries, in order
    Section set;           // the entries' keys that the part sets, to the texts they read as
    QString endSection;    // the section in effect where the part ends
};

// Whether the blanks and comments from `from` on end by `end`: a comment that runs past it would take in
// the line after it.
bool commentsEndBy(QByteArrayView data, qsizetype from, qsizetype end) {
    for (qsizetype i = from; i < end; ++i) {
        if (data[i] != ';') continue;
        while (i < data.size() && data[i] != '\n' && data[i] != '\r')
            ++i;
        if (i > end) return false;
    }
    return true;
}

// The lines that begin in [from, end) of the data, from a point where a line may begin, in `section`; the
// lines of `entrySection` whose keys are in `entries` count as entries. False when a line runs past `end`,
// so that the bytes from `end` on would not read as they did.
bool readPart(QByteArrayView data, qsizetype from, qsizetype end, const QString& section,
              const QString& entrySection, const QSet<QString>& entries, Part& part) {
    Scanner scan(data, from, section);
    qsizetype lineEnd = scan.pos;
    part.endSection = section;
    while (scan.next() && scan.line.start < end) {
        if (scan.line.end > end) return false;
        lineEnd = scan.line.end;
        part.endSection = scan.section;
        if (!scan.isKey()) continue;
        if (scan.section == entrySection) {
            const QString key = scan.key();
            if (entries.contains(key)) {
                part.set.insert(key, textOf(scan.value()));
                continue;
            }
        }
        part.others.append({scan.section, scan.rawKey(), scan.value()});
    }
    return commentsEndBy(data, lineEnd, end);
}

// A character that UTF-8 cannot carry as itself: half of a surrogate pair without its other half, and a byte
// order mark, which the reader drops where the bytes of a text begin.
bool needsNumber(QStringView text, qsizetype i) {
    const QChar ch = text[i];
    if (ch.unicode() == 0xFEFF) return true;
    if (ch.isHighSurrogate()) return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (ch.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

bool readsBack(QByteArrayView file, const Splice& splice, const QString& section,
               const QList<StoreEntry>& entries) {
    QSet<QString> keys;
    Section expected;
    for (const StoreEntry& entry : entries) {
        keys.insert(entry.key);
        expected.insert(entry.key, entry.value);
    }
    Part before;
    Part after;
    return readPart(file, splice.from, splice.fileEnd, splice.section, section, keys, before) &&
           readPart(splice.text, splice.from, splice.textEnd, splice.section, section, keys, after) &&
           after.others == before.others && after.set == expected &&
           (splice.fileEnd == file.size() || after.endSection == before.endSection);
}

bool takesSaves(QByteArrayView file) {
    Scanner scan(file);
    while (scan.next()) {
    }
    // What follows the last line's start is all a new section could run into.
    const QByteArrayView tail = file.sliced(scan.from);
    const QList<StoreEntry> entries{{"k", "v"}};
    const Splice splice = spliced(tail, QStringLiteral("new"), entries);
    if (readsBack(tail, splice, QStringLiteral("new"), entries)) return true;
    return readingOf(wholeText(contentsOf(file))) == readingOf(file);
}

QByteArray wholeText(const QList<NamedSection>& sections) {
    QByteArray out;
    for (const NamedSection& section : sections)
        if (section.name.isEmpty()) out += linesOf(section.entries);
    for (const NamedSection& section : sections) {
        if (section.name.isEmpty()) continue;
        if (!out.isEmpty()) out += '\n';
        out += sectionHeader(section.name) + linesOf(section.entries);
    }
    return out;
}

QByteArray withEntries(QByteArrayView file, const QString& section, const QList<StoreEntry>& entries) {
    return spliced(file, section, entries).text;
}

Splice spliced(QByteArrayView file, const QString& section, const QList<StoreEntry>& entries) {
    QSet<QString> keys;
    for (const StoreEntry& entry : entries)
        keys.insert(entry.key);
    const QByteArray lines = linesOf(entries);
    Splice splice;
    QByteArray& out = splice.text;
    out.reserve(file.size() + lines.size() + section.size() + 4);
    qsizetype copied = 0;    // the file's bytes before this are handled
    qsizetype blockEnd = -1; // the end of the section's first block so far
    qsizetype blockFrom = 0; // where the line that ends the block begins
    bool placed = false;
    bool changed = false;
    auto change = [&](qsizetype from, const QString& in) {
        if (changed) return;
        changed = true;
        splice.from = from;
        splice.section = in;
    };
    auto placeAt = [&](qsizetype at) {
        change(blockFrom, section);
        out += file.sliced(copied, at - copied);
        appendOnItsOwnLine(out, lines);
        copied = at;
        placed = true;
    };
    Scanner scan(file);
    while (scan.next()) {
        const bool inSection = scan.section == section;
        if (scan.header && blockEnd >= 0 && !placed) placeAt(blockEnd);
        if (!inSection) continue;
        if (scan.isKey() && keys.contains(scan.key())) {
            change(scan.from, section);
            out += file.sliced(copied, scan.line.start - copied);
            copied = scan.afterBreak();
            if (!placed) {
                appendOnItsOwnLine(out, lines);
                placed = true;
            }
        } else if (!placed) {
            blockEnd = scan.afterBreak();
            blockFrom = scan.from;
        }
    }
    if (!placed && blockEnd >= 0) placeAt(blockEnd);
    change(scan.from, scan.section); // a new section after the file's last line
    splice.fileEnd = placed ? copied : file.size();
    out += file.sliced(copied);
    if (!placed) appendOnItsOwnLine(out, (out.isEmpty() ? "" : "\n") + sectionHeader(section) + lines);
    splice.textEnd = out.size() - (file.size() - splice.fileEnd);
    return splice;
}

// A '/' is the separator of a key path, written as a backslash, but a backslash at the end would take in the
// '=' after it.
QByteArray escapedKey(const QString& key) {
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t ch = key[i].unicode();
        if (ch == '/' && i + 1 < key.size()) {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_' || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hex[ch / 16];
            out += hex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(ch >> shift) & 0xF];
        }
    }
    return out;
}

// Control characters, lone halves of surrogate pairs and byte order marks are numeric escapes (a hex digit
// right after one too, so that it is not read as part of it), quotes and backslashes escaped, and the whole
// quoted when it holds ';', ',' or '=' or begins or ends with a blank.
QByteArray escapedText(const QString& text) {
    const QString stored = text.startsWith(u'@') ? u'@' + text : text;
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray out;
    bool needsQuotes = false;
    bool escapeHexDigit = false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t ch = stored[i].unicode();
        needsQuotes = needsQuotes || ch == ';' || ch == ',' || ch == '=';
        if (escapeHexDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeHexDigit = false;
        const char name = namedEscape(ch);
        if (ch == 0) {
            out += "\\0";
            escapeHexDigit = true;
        } else if (name) {
            out += '\\';
            out += name;
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += char(ch);
        } else if (ch < 0x20 || needsNumber(stored, i)) {
            out += "\\x" + QByteArray::number(ch, 16);
            escapeHexDigit = true;
        } else {
            out += QByteArray(utf8(QStringView(stored).sliced(i, 1)));
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
    return out;
}

} // namespace zrn::ini
