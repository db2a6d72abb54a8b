// The machine played on a damaged store file: a tail that would swallow what is appended to it, a file that
// is there but cannot be read, or whose read fails inside a save. What a session saves reads back at the next
// start; a record the machine could not read is never written over, and the start-up says so.
#include "fakes.h"
#include "launched_program.h"
#include "shell/zarnel.h"
#include "store/settings_store.h"
#include "store_faults.h"
#include "store_files.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace zrn;
using zrn::test::ReadFault;
using zrn::test::readFile;
using zrn::test::writeFile;

namespace {

// The machine on a store, up to the end of its start-up.
struct Machine {
    explicit Machine(SettingsStore& store)
        : z(Platform{fake.sound, store, fake.display, fake.link, fake.random, fake.pacer}) {
        z.informPlayer = [this](const QString&, const QString& text) {
            if (!text.contains("cannot be saved")) return;
            ++told;
            lastTold = text;
        };
        z.endProgram = [] {};
    }
    void notes() {
        z.notes_MouseDown();
        z.notes_MouseUp();
    }
    void coin() {
        z.coinsin_MouseDown();
        z.coinsin_MouseUp();
        while (z.tmrcoins.isActive())
            z.tmrcoins_Timer();
    }
    test::FakePlatform fake;
    Zarnel z;
    int told = 0;
    QString lastTold;
};

} // namespace

class DamagedStoreTest : public QObject {
    Q_OBJECT
private slots:
    void theRecordOutlivesASessionItCouldNotRead_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("atStartup"); // else every read from the first save on
        for (const bool atStartup : {true, false}) {
            const QString when = atStartup ? ", once at start-up" : ", inside the saves";
            QTest::newRow(qPrintable("cannot be opened" + when)) << int(ReadFault::openFails) << atStartup;
            QTest::newRow(qPrintable("fails while read" + when)) << int(ReadFault::readFails) << atStartup;
            QTest::newRow(qPrintable("reads short" + when)) << int(ReadFault::readsShort) << atStartup;
        }
    }
    void theRecordOutlivesASessionItCouldNotRead() {
        QFETCH(int, fault);
        QFETCH(bool, atStartup);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QByteArray before = test::sixAccountStore(100);
        before.replace("bank=1000\n", "bank=101000\n");
        QVERIFY(writeFile(path, before));

        test::StoreFaults faults(path);
        IniSettingsStore store(path);
        Machine m(store);
        if (atStartup) faults.failReads(ReadFault(fault), 1);
        m.z.Form_Load();
        QCOMPARE(m.told, atStartup ? 1 : 0);
        if (atStartup) QVERIFY(m.lastTold.contains("cannot be read"));
        if (!atStartup) {
            QCOMPARE(m.z.record.bank, 101000);
            faults.failReads(ReadFault(fault));
        }
        const int32_t bank = m.z.record.bank;
        m.notes();
        QCOMPARE(m.z.record.bank, bank + 5000);
        m.z.shutdown();
        QCOMPARE(readFile(path), before);
    }

    // A store whose last value was cut inside its quotes, as a full disk or a hand edit leaves it: the
    // session's credit is there at the next start, each time, and the damaged account reads as it did.
    void aDamagedTailKeepsEverySession() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, "[player2]\nbank=500\ncurrentplayer=\"Smith, J"));
        const QString damagedName =
            QSettings(path, QSettings::IniFormat).value("player2/currentplayer").toString();
        for (const int32_t expected : {5025, 10050}) {
            IniSettingsStore store(path);
            Machine m(store);
            m.z.Form_Load();
            QCOMPARE(m.told, 0);
            m.notes();
            m.coin();
            m.z.shutdown();

            IniSettingsStore again(path);
            Machine next(again);
            next.z.Form_Load();
            QCOMPARE(next.z.record.bank, expected);
            QSettings file(path, QSettings::IniFormat);
            QCOMPARE(file.value("player1/bank").toString(), QString::number(expected));
            QCOMPARE(file.value("player2/bank").toString(), QString("500"));
            QCOMPARE(file.value("player2/currentplayer").toString(), damagedName);
        }
    }

    // A settings file too big to hold (a sparse terabyte) is one that is never read: the machine starts,
    // names its size, plays on in memory, and its shutdown leaves the file as it was.
    void aFileTooBigToHoldIsToldAndKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        QVERIFY(writeFile(path, test::sixAccountStore(100)));
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), qint64(1) << 40), 0);
        QVERIFY(test::makeOlder(path, 60));
        const QFileInfo before(path);

        IniSettingsStore store(path);
        Machine m(store);
        m.z.Form_Load();
        QCOMPARE(m.told, 1);
        QVERIFY(m.lastTold.contains(path + "\n\nis larger than 256 MB."));
        m.notes();
        QCOMPARE(m.z.record.bank, 5000);
        m.z.shutdown();
        const QFileInfo after(path);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }
};

QTEST_MAIN(DamagedStoreTest)
#include "damaged_store_test.moc"
