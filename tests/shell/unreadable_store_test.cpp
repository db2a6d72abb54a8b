// The machine played on a store file that is there but cannot be read, or whose read fails inside a save:
// the record is never written over, and a file the start-up could not read is told to the player.
#include "fakes.h"
#include "launched_program.h"
#include "shell/settings_store.h"
#include "shell/zarnel.h"
#include "store_faults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zrn;
using zrn::test::ReadFault;

class UnreadableStoreTest : public QObject {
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
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
        file.close();

        test::StoreFaults faults(path);
        IniSettingsStore store(path);
        test::FakePlatform fake;
        Zarnel z(Platform{fake.sound, store, fake.display, fake.link, fake.random, fake.pacer});
        int told = 0;
        z.informPlayer = [&told](const QString&, const QString& text) {
            if (text.contains("cannot be saved")) ++told;
        };
        z.endProgram = [] {};
        if (atStartup) faults.failReads(ReadFault(fault), 1);
        z.Form_Load();
        QCOMPARE(told, atStartup ? 1 : 0);
        if (!atStartup) {
            QCOMPARE(z.record.bank, 101000);
            faults.failReads(ReadFault(fault));
        }
        const int32_t bank = z.record.bank;
        z.notes_MouseDown();
        z.notes_MouseUp();
        QCOMPARE(z.record.bank, bank + 5000);
        z.shutdown();

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_MAIN(UnreadableStoreTest)
#include "unreadable_store_test.moc"
