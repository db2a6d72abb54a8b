#include "shell/settings_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace zrn;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray garbage() {
    QByteArray bytes("[player1\n\xff\xfe\x00\x01 =\n[[]]\n=\n\"\\x\n@Variant(\\0\\0)\nbank\n", 48);
    for (int i = 0; i < 4096; ++i)
        bytes += char(i * 7919 % 256);
    return bytes;
}

QByteArray huge() {
    QByteArray line = "[section]\nkey=" + QByteArray(200, 'v') + "\n" + QByteArray(300, '=') + "\n";
    QByteArray bytes;
    while (bytes.size() < 8 * 1024 * 1024)
        bytes += line;
    return bytes;
}

// Every name under a folder with its size and time of change.
QStringList listing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << info.filePath() + " " + QString::number(info.size()) + " " +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

bool runsAsRoot() {
    return geteuid() == 0;
}

} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void valueRoundTripsThroughFile_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks around") << QStringLiteral("  two  blanks  ");
        QTest::newRow("only a blank") << QStringLiteral(" ");
        QTest::newRow("comma") << QStringLiteral("Smith, John");
        QTest::newRow("only a comma") << QStringLiteral(",");
        QTest::newRow("quotes") << QStringLiteral("\"quoted\" and \"");
        QTest::newRow("INI signs") << QStringLiteral("a=b; c # d [e]");
        QTest::newRow("backslashes") << QStringLiteral("\\ a\\,b \\\" end\\");
        QTest::newRow("at signs") << QStringLiteral("@Variant(x) @@");
        QTest::newRow("tab and line break") << QStringLiteral("a\tb\nc");
        QTest::newRow("non-ASCII") << QStringLiteral("Zoë Ærø 名前 🦓");
        QTest::newRow("escape look-alike") << QStringLiteral("%U00e9 \\x41");
    }
    void valueRoundTripsThroughFile() {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        {
            IniSettingsStore store(path);
            QVERIFY(store.save("player1", "currentplayer", value));
            QCOMPARE(store.get("player1", "currentplayer"), value);
        }
        const QString copy = dir.filePath("copy.conf");
        QVERIFY(QFile::copy(path, copy));
        IniSettingsStore store(copy);
        QCOMPARE(store.get("player1", "currentplayer"), value);
    }

    void firstSaveCreatesMissingFolders() {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/zrn/zrn.conf");
        IniSettingsStore store(path);
        QVERIFY(store.save("notice", "autoplay", "-1"));
        QVERIFY(readFile(path).contains("autoplay=-1"));
    }

    void defaultFileFollowsXdgConfigHome() {
        QTemporaryDir dir;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const QString path = IniSettingsStore::defaultPath();
        qputenv("XDG_CONFIG_HOME", before);
        QCOMPARE(path, dir.path() + "/zrn/zrn.conf");
    }

    void badFileReadsEmpty_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("writable");
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("empty") << "empty" << true;
        QTest::newRow("garbage") << "garbage" << true;
        QTest::newRow("huge") << "huge" << true;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a link to a FIFO") << "link to fifo" << false;
        QTest::newRow("no read permission") << "unreadable" << false; // the INI writer opens it read-write
    }
    void badFileReadsEmpty() {
        QFETCH(QString, kind);
        QFETCH(bool, writable);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        if (kind == "empty") QVERIFY(writeFile(path, {}));
        if (kind == "garbage") QVERIFY(writeFile(path, garbage()));
        if (kind == "huge") QVERIFY(writeFile(path, huge()));
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("zrn.conf"));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "link to fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
            QVERIFY(QFile::link(dir.filePath("pipe"), path));
        }
        if (kind == "unreadable") {
            if (runsAsRoot()) QSKIP("root reads every file");
            QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        }

        ::alarm(20); // an open of a FIFO would wait for good: end the test instead
        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString());
        QCOMPARE(store.writable(), writable);
        QCOMPARE(store.save("player1", "bank", "250"), writable);
        QCOMPARE(store.get("player1", "bank"), writable ? QString("250") : QString());
        store.flush();
        ::alarm(0);
    }

    // writable() answers what a save would do, and asking creates, opens for writing or changes nothing.
    void writableIsAskedWithoutChangingAnything_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("writable");
        QTest::newRow("a file") << "file" << true;
        QTest::newRow("missing folders") << "missing folders" << true;
        QTest::newRow("a link to a file") << "link" << true;
        QTest::newRow("a dangling link into a folder") << "dangling link" << true;
        QTest::newRow("a dangling link into nowhere") << "link into nowhere" << false;
        QTest::newRow("a file in place of the folder") << "file for folder" << false;
        QTest::newRow("a read-only file") << "read-only file" << false;
        QTest::newRow("a read-only folder") << "read-only folder" << false;
    }
    void writableIsAskedWithoutChangingAnything() {
        QFETCH(QString, kind);
        QFETCH(bool, writable);
        if (kind.startsWith("read-only") && runsAsRoot()) QSKIP("root writes read-only files and folders");
        QTemporaryDir dir;
        const QString folder = dir.filePath("zrn");
        QString path = folder + "/zrn.conf";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        const QString elsewhere = dir.filePath("elsewhere/zrn.conf");
        QVERIFY(writeFile(path, "[player1]\nbank=5\n"));
        if (kind == "missing folders") path = dir.filePath("new/zrn/zrn.conf");
        if (kind == "link") QVERIFY(QFile::rename(path, elsewhere));
        if (kind.contains("link")) {
            QFile::remove(path);
            const QString target = kind == "link into nowhere" ? dir.filePath("gone/zrn.conf") : elsewhere;
            QVERIFY(QFile::link(target, path));
        }
        if (kind == "file for folder") path = folder + "/zrn.conf/zrn.conf";
        if (kind == "read-only file") QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (kind == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        IniSettingsStore store(path);
        const QStringList before = listing(dir.path());
        QCOMPARE(store.writable(), writable);
        QCOMPARE(listing(dir.path()), before);
        QCOMPARE(store.save("player1", "games", "3"), writable);
        if (kind.contains("link")) QVERIFY(QFileInfo(path).isSymLink());
        if (kind.startsWith("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void failedSaveChangesNothing_data() {
        QTest::addColumn<bool>("readOnlyFolder"); // else the folder is replaced by a plain file
        QTest::newRow("read-only folder") << true;
        QTest::newRow("folder gone") << false;
    }
    void failedSaveChangesNothing() {
        QFETCH(bool, readOnlyFolder);
        if (readOnlyFolder && runsAsRoot()) QSKIP("root writes into read-only folders");
        QTemporaryDir dir;
        const QString folder = dir.filePath("zrn");
        QString path = folder + "/zrn.conf";
        QVERIFY(QDir().mkpath(folder));
        const QByteArray content = "[player1]\nbank=5\n";
        QVERIFY(writeFile(path, content));

        IniSettingsStore store(path);
        QCOMPARE(store.get("player1", "bank"), QString("5"));
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QDir().rename(folder, dir.filePath("moved")));
            QVERIFY(writeFile(folder, "not a folder"));
        }

        QVERIFY(!store.save("player1", "bank", "7"));
        QVERIFY(!store.save("player1", "games", "3"));
        QCOMPARE(store.get("player1", "bank"), QString("5"));
        QCOMPARE(store.get("player1", "games"), QString());
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(readFile(readOnlyFolder ? path : dir.filePath("moved/zrn.conf")), content);
    }
};

QTEST_APPLESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
