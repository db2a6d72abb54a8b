// The settings file's text against Qt's own INI reader and writer, which wrote every file before this one and
// which a player may still read it with: each reads what the other writes.
#include "store/ini_text.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace zrn;

namespace {

// Texts made of the characters the INI dialect treats specially, and of letters that are not ASCII.
QStringList trickyTexts(int count) {
    const QStringList pieces = {" ",  "\t", ",",    ";",    "=", "\"",   "\\",   "@",  "%",         "#",
                                "[",  "]",  "a",    "f",    "0", "7",    "x",    "U",  "\n",        "\r",
                                "\a", "\v", "\x01", "\x7f", "é", "名前", "🦓", "@@", "@Variant(", ")"};
    QRandomGenerator random(2024);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        const int length = random.bounded(0, 10);
        for (int j = 0; j < length; ++j)
            text += pieces[random.bounded(int(pieces.size()))];
        if (random.bounded(8) == 0) text += QChar(u'\0');
        texts << text;
    }
    return texts;
}

QString keyOf(int i) {
    return QStringLiteral("k%1").arg(i);
}

// The nearest text of what Qt's reader gives: a list is its items joined.
QString qtText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u", ");
    return value.toString();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of a few sections, keys, comments and blank lines with mixed line breaks. Lines that run on over
// their line break (an open quote, a trailing backslash) come only when `damaged`.
QByteArray randomFile(QRandomGenerator& random, bool damaged) {
    const QList<QByteArray> lines{
        "[player1]",      " [ player1 ] ", "[p]", "[notice]", "bank=5", " games = 2 ", "x=\"a, b\"", "y=1 ;c",
        "bank=\" 5 \";c", "; said \"hi",   "#x",  "",         "=",      "junk",        "k\\\\=1"};
    const QList<QByteArray> runOn{"x=\"open", "y=a\\", "[p\\", "\""};
    const QList<QByteArray> breaks{"\n", "\r\n", "\r"};
    QByteArray file;
    for (int n = random.bounded(0, 12); n > 0; --n) {
        const bool runsOn = damaged && random.bounded(6) == 0;
        file += runsOn ? runOn[random.bounded(int(runOn.size()))] : lines[random.bounded(int(lines.size()))];
        file += breaks[random.bounded(int(breaks.size()))];
    }
    if (random.bounded(3) == 0) file.chop(1);
    if (damaged) file += runOn[random.bounded(int(runOn.size()))];
    return file;
}

} // namespace

class IniTextTest : public QObject {
    Q_OBJECT
private slots:
    void readsWhatQtWrites() {
        QTemporaryDir dir;
        const QString path = dir.filePath("qt.conf");
        const QStringList texts = trickyTexts(3000);
        {
            QSettings qt(path, QSettings::IniFormat);
            for (int i = 0; i < texts.size(); ++i)
                qt.setValue("player1/" + keyOf(i), texts[i]);
            // Values of other types, as a hand-made or older file may hold them.
            qt.setValue("player1/list", QStringList{"a", "@b", "", " c,"});
            qt.setValue("player1/number", 42);
            qt.setValue("player1/bytes", QByteArray("x\xff"));
            qt.setValue("player1/address", QUrl("https://x.example/a b"));
        }
        QSettings qt(path, QSettings::IniFormat);
        qt.beginGroup("player1");
        const ini::Section section = ini::sectionOf(readFile(path), "player1");
        QCOMPARE(section.size(), texts.size() + 4);
        for (const QString& key : qt.childKeys())
            QVERIFY2(section.value(key) == qtText(qt.value(key)), qPrintable(key));
    }

    void qtReadsWhatIsWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ours.conf");
        const QStringList texts = trickyTexts(3000);
        QList<StoreEntry> entries;
        for (int i = 0; i < texts.size(); ++i)
            entries.append({keyOf(i), texts[i]});
        QFile file(path);
        QVERIFY(file.open(QFile::WriteOnly));
        file.write(ini::withEntries({}, "player1", entries));
        file.close();
        const QSettings qt(path, QSettings::IniFormat);
        QCOMPARE(qt.status(), QSettings::NoError);
        for (int i = 0; i < texts.size(); ++i) {
            // Qt cannot store a lone half of a surrogate pair either: compare with its own round trip.
            const QString expected = QString::fromUtf8(texts[i].toUtf8());
            QVERIFY2(qt.value("player1/" + keyOf(i)).toString() == expected,
                     qPrintable(texts[i].toUtf8().toPercentEncoding()));
        }
    }

    // Files written by hand: each key of section player1 reads as Qt's reader reads it.
    void readsHandWrittenFilesAsQtDoes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("blanks, comments, CR LF") << QByteArray("\xef\xbb\xbf  [player1] \r\n ; a comment\r\n"
                                                               "  bank = 100 ;note\r\n\tname=  Ann  \r\n");
        QTest::newRow("lists and quotes") << QByteArray("[player1]\na=x, y ,z\nb=\"x, y\"\nc=\"\" , \" q \"\n"
                                                        "d=\"open\ne=1\n");
        QTest::newRow("escapes") << QByteArray("[player1]\na=\\x41\\102\\q\\\"\\\\ \nb=x\\\n y\nc=\\t \\ \n");
        QTest::newRow("typed values")
            << QByteArray("[player1]\na=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\nb=@@x\n"
                          "c=@ByteArray(abc)\nd=@Invalid()\ne=@String(s)\nf=@x, @@y\n"
                          "g=@@x, y\nh=@Rect(1 2 3 4)\n");
        QTest::newRow("escaped keys and sections")
            << QByteArray("[General]\nbank=1\n[player%31]\nbank=2\n[player1]\n%62ank=3\nga%6Des=4\n");
        QTest::newRow("repeated section and key") << QByteArray("[player1]\nbank=1\n[x]\nbank=9\n[player1]\n"
                                                                "bank=2\ngames=3\nbank=4\n");
        QTest::newRow("garbage") << QByteArray(
            "[player1\nbank\n=\n==x\nbank==y\n\"k\"=v\n[[p]]\nz=\xff\xfe\n");
    }
    void readsHandWrittenFilesAsQtDoes() {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath("hand.conf");
        QFile out(path);
        QVERIFY(out.open(QFile::WriteOnly));
        out.write(file);
        out.close();
        QSettings qt(path, QSettings::IniFormat);
        qt.beginGroup("player1");
        const ini::Section ours = ini::sectionOf(file, "player1");
        QStringList qtKeys = qt.childKeys();
        QStringList ourKeys = ours.keys();
        qtKeys.sort();
        ourKeys.sort();
        QCOMPARE(ourKeys, qtKeys);
        for (const QString& key : qtKeys)
            if (!key.isEmpty()) QVERIFY2(ours.value(key) == qtText(qt.value(key)), qPrintable(key));
    }

    // Only the saved section's own keys change; every other byte of the file stays as it was.
    void changesOnlyTheSavedKeys_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray others =
            "; kept\n[notice]\nautoplay = -1 ; hand\n[padding]\nk=@Variant(\\0)\nl=a, b\n";
        QTest::newRow("keys replaced where they stood") << "[player1]\nx=1\nbank=5\ny=2\ngames=1\n" + others
                                                        << "[player1]\nx=1\nbank=7\ngames=3\ny=2\n" + others;
        QTest::newRow("keys added at the end of the section")
            << "[player1]\nx=1\n\n" + others << "[player1]\nx=1\nbank=7\ngames=3\n\n" + others;
        QTest::newRow("a new section at the end") << others << others + "\n[player1]\nbank=7\ngames=3\n";
        QTest::newRow("an empty file") << QByteArray() << QByteArray("[player1]\nbank=7\ngames=3\n");
        QTest::newRow("no line break at the end")
            << QByteArray("[player1]\nx=1") << QByteArray("[player1]\nx=1\nbank=7\ngames=3\n");
        QTest::newRow("CR LF") << QByteArray("[player1]\r\nbank=5\r\nx=1\r\n[p]\r\n")
                               << QByteArray("[player1]\r\nbank=7\ngames=3\nx=1\r\n[p]\r\n");
        QTest::newRow("the section twice, a key in each")
            << QByteArray("[player1]\nbank=5\n[p]\nq=1\n[player1]\ngames=2\nz=0\n")
            << QByteArray("[player1]\nbank=7\ngames=3\n[p]\nq=1\n[player1]\nz=0\n");
        QTest::newRow("same name in another section")
            << QByteArray("[player2]\nbank=5\n[player1]\n")
            << QByteArray("[player2]\nbank=5\n[player1]\nbank=7\ngames=3\n");
    }
    void changesOnlyTheSavedKeys() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(ini::withEntries(before, "player1", {{"bank", "7"}, {"games", "3"}}), after);
    }

    // The part of a splice that changed tells whether it reads back: never yes where the text reads
    // otherwise, and always yes where no line of the file runs on over its line break.
    void aSpliceReadsBackByItsChangedPart() {
        QRandomGenerator random(31);
        const QList<StoreEntry> entries{{"bank", "7"}, {"games", "3"}};
        for (int n = 0; n < 5000; ++n) {
            const bool damaged = random.bounded(2) == 0;
            const QByteArray file = randomFile(random, damaged);
            const QString section = QStringList{"player1", "p", "new"}[random.bounded(3)];
            const ini::Splice splice = ini::spliced(file, section, entries);
            ini::Reading expected = ini::readingOf(file);
            for (const StoreEntry& entry : entries)
                expected[section].insert(entry.key, entry.value);
            const bool readsBack = ini::readsBack(file, splice, section, entries);
            const QByteArray shown = file.toPercentEncoding(" []=;\"\\");
            if (readsBack) QVERIFY2(ini::readingOf(splice.text) == expected, shown.constData());
            if (!damaged) QVERIFY2(readsBack, shown.constData());
        }
    }

    // Whether a save into a new section can read back, asked at start-up: a whole tail takes the new lines,
    // and a damaged one the file written whole.
    void takesSavesWhereASaveReadsBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("whole") << QByteArray("[player1]\nbank=5\n[notice]\nautoplay=-1");
        QTest::newRow("an open quote at the end") << QByteArray("[player1]\nname=\"Smith, J");
        QTest::newRow("a continued last line") << QByteArray("[player1]\nname=Smith\\\n");
        QTest::newRow("a section named General, an open quote")
            << QByteArray("[notice]\nautoplay=-1\n[%General]\nx=1\nname=\"Smith, J");
        QTest::newRow("a key ending in a slash, a backslash at the end")
            << QByteArray("[player2]\na%2F=1\nname=Smith\\");
    }
    void takesSavesWhereASaveReadsBack() {
        QFETCH(QByteArray, file);
        QVERIFY(ini::takesSaves(file));
    }
};

QTEST_APPLESS_MAIN(IniTextTest)
#include "ini_text_test.moc"
