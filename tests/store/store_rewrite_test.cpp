// A file whose tail would swallow appended lines is written whole from what it reads as. That text must name
// every section and key so that it reads back, or every later save of the session is refused.
#include "store/settings_store.h"
#include "store/store_file.h"

#include "store_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace zrn;
using zrn::test::qtReading;
using zrn::test::writeFile;

namespace {

// The tails that would swallow appended lines: an open quote, a last line ending in a backslash, a
// continued last line.
const QList<QByteArray> damagedTails{"name=\"Smith, J", "name=Smith\\", "name=Smith\\\n"};

// Empty when a session's saves into the file all reach it: into the section the tail is in, into a new
// section and into notice, each by a store of its own. Then a fresh store and Qt's reader find every saved
// text, and Qt's reader every value it found before. Else what went wrong.
// Thousands of files are made, replaced and removed: in memory where the machine has a folder there, so that
// the test waits on no disk.
QString scratchTemplate() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString root = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return root + QStringLiteral("/zrn-rewrite-XXXXXX");
}

QString savesReadBack(const QByteArray& before, const QString& section) {
    QTemporaryDir dir(scratchTemplate());
    const QString path = dir.filePath("zrn.conf");
    if (!writeFile(path, before)) return "the file could not be made";
    const QMap<QString, QString> readBefore = qtReading(path);
    const QList<std::pair<QString, QList<StoreEntry>>> saves{
        {section, {{"games", "7"}, {"wager", "3"}}},
        {"player5", {{"bank", "2500"}, {"currentplayer", "Bo, the 2nd"}}},
        {"notice", {{"autoplay", "-1"}}},
    };
    for (const auto& [name, entries] : saves)
        if (!IniSettingsStore(path).saveSection(name, entries)) return "a save into " + name + " was refused";
    const QMap<QString, QString> readAfter = qtReading(path);
    IniSettingsStore fresh(path);
    for (const auto& [name, entries] : saves) {
        for (const StoreEntry& entry : entries) {
            const QString key = name + "/" + entry.key;
            if (fresh.get(name, entry.key) != entry.value) return "the store reads " + key + " otherwise";
            if (readAfter.value(key) != entry.value) return "Qt reads " + key + " otherwise";
        }
    }
    for (auto it = readBefore.cbegin(); it != readBefore.cend(); ++it)
        if (readAfter.value(it.key()) != it.value()) return "Qt no longer reads " + it.key() + " as before";
    return {};
}

QString described(const QByteArray& file) {
    return QString::fromLatin1(file.toPercentEncoding(" []=;\"\\"));
}

// Raw bytes of a key or section name: plain letters, escapes of the characters that mean something to the
// INI dialect, letters that are not ASCII (escaped and as UTF-8), and path separators.
const QList<QByteArray> nameParts{"a",    "Zed",          "%25", "%3D", "%3B", "%20",  "%U00E9", "é",  "名前",
                                  "🦓", "%UD83E%UDD93", "%",   "%zz", "%5C", "\\\\", "\\x",    "%2F"};
// How a key may end: a key path's separator, escaped or raw, or a backslash.
const QList<QByteArray> keyEndings{"", "", "%2F", "\\\\", "%5C", "%2F%2F"};
// Raw bytes of values that read as text: plain and quoted, escapes that give control characters, a byte
// order mark, lone halves of surrogate pairs and characters beyond the BMP.
const QList<QByteArray> valueParts{"v",        "12",     "\"a, b\"", "\" q \"", "\\\"",    "\\\\",
                                   "\\t",      "\\x1f",  "\\0",      "\\xfeff", "\\xd800", "\\xdc00",
                                   "\\xd83e",  "\\x41",  "é",        "名前",    "🦓",    "@@at",
                                   "\\xfeffx", "%U00E9", "#",        "a=b"};
// Headers of the section a damaged tail is in, and the name each reads as.
const QList<std::pair<QByteArray, QString>> lastSections{
    {"[%General]", "General"},
    {"[%gEnErAl]", "gEnErAl"},
    {"[general]", "general"}, // the top level: a save into "general" makes a new section
    {"[GENERAL]", "general"},
    {"[player2]", "player2"},
    {"[p%25%3D%3B%20%U00E9é名前🦓]", "p%=; éé名前🦓"},
};

QByteArray randomOf(QRandomGenerator& random, const QList<QByteArray>& parts, int most) {
    QByteArray bytes;
    for (int n = random.bounded(1, most + 1); n > 0; --n)
        bytes += parts[random.bounded(int(parts.size()))];
    return bytes;
}

// A file of random sections, keys and values, whose last section is one of lastSections; its tail is
// damaged unless `whole`.
QByteArray randomFile(QRandomGenerator& random, int lastSection, bool whole) {
    QByteArray file;
    int key = 0;
    auto addKeys = [&] {
        for (int n = random.bounded(0, 4); n > 0; --n)
            file += randomOf(random, nameParts, 3) + QByteArray::number(key++) +
                    keyEndings[random.bounded(int(keyEndings.size()))] + "=" +
                    randomOf(random, valueParts, 4) + "\n";
    };
    if (random.bounded(2) == 0) addKeys();
    for (int n = random.bounded(0, 4); n > 0; --n) {
        const bool named = random.bounded(3) == 0;
        file += (named ? lastSections[random.bounded(int(lastSections.size()))].first
                       : "[" + randomOf(random, nameParts, 3) + "]") +
                "\n";
        addKeys();
    }
    file += lastSections[lastSection].first + "\n";
    addKeys();
    if (!whole) file += damagedTails[random.bounded(int(damagedTails.size()))];
    return file;
}

} // namespace

class StoreRewriteTest : public QObject {
    Q_OBJECT
private slots:
    // Sections and keys that the INI writer spells in ways of its own, in a file whose tail would swallow a
    // save.
    void everySaveIntoADamagedFileReadsBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section"); // the one the tail is in
        const QList<std::tuple<const char*, QByteArray, QString>> files{
            {"a section named General", "[notice]\nautoplay=-1\n[%General]\nx=1\n", "General"},
            {"General in another case", "[%gEnErAl]\nx=1\n", "gEnErAl"},
            {"the top level as [general]", "[general]\nx=1\n", "general"},
            {"a key ending in an escaped slash", "[player2]\na%2F=1\n", "player2"},
            {"a key ending in two slashes", "[player2]\na\\\\=1\nb%2F%2F=2\n", "player2"},
            {"a key ending in a backslash", "[player2]\na%5C=1\n", "player2"},
            {"keys with escaped signs", "[player2]\n%25a%3Db%3Bc%20d=1\n%zz%=2\n", "player2"},
            {"keys not in ASCII", "[player2]\ncaf%U00E9=1\nnaïve=2\n名前=3\n%UD83E%UDD93=4\n🦓=5\n",
             "player2"},
            {"a section with escaped signs", "[p%25%3D%3B%20d]\nx=1\n", "p%=; d"},
            {"a section not in ASCII", "[caf%U00E9é名前🦓%UD83E%UDD93]\nx=1\n", "caféé名前🦓🦓"},
            {"a section ending in a slash", "[player2]\nx=1\n[p%2F]\nx=1\n[player2]\n", "player2"},
            {"texts of lone surrogate halves", "[player2]\nx=\\xd800\ny=\\xdc00-a\nz=a\\xd83e\n", "player2"},
            {"texts that begin with a byte order mark", "[player2]\nx=\\xfeff\ny=\\xfeff-a\n", "player2"},
        };
        for (const auto& [name, head, section] : files)
            for (const QByteArray& tail : damagedTails)
                QTest::newRow(qPrintable(QString(name) + ", tail " + described(tail)))
                    << head + tail << section;
    }
    void everySaveIntoADamagedFileReadsBack() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        const QString error = savesReadBack(file, section);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Files of such sections, keys and texts, most with a damaged tail. A thousand of them take about a
    // second optimised and a few under the sanitizers.
    void savesIntoRandomFilesReadBack() {
        // What reads back is the subject, not the disk: the saves do not wait on syncs.
        struct NoSyncs {
            const StoreCalls real = storeCalls();
            NoSyncs() {
                storeCalls().fsync = [](int) { return 0; };
            }
            ~NoSyncs() { storeCalls() = real; }
        } noSyncs;
        QRandomGenerator random(25);
        for (int n = 0; n < 1000; ++n) {
            const int last = random.bounded(int(lastSections.size()));
            const QByteArray file = randomFile(random, last, random.bounded(4) == 0);
            const QString error = savesReadBack(file, lastSections[last].second);
            QVERIFY2(error.isEmpty(), qPrintable(error + " in " + described(file)));
        }
    }
};

QTEST_APPLESS_MAIN(StoreRewriteTest)
#include "store_rewrite_test.moc"
