// The program itself, played on a store whose disk fills up during the session and is freed again, or not,
// before it ends on SIGTERM: no save tears the file, and the session's money reaches it once there is room.
#include "launched_program.h"
#include "x_display.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zrn::test;

namespace {

// A little over a page of records, so that a new file of them can be cut at a page boundary.
constexpr int kNoteLength = 700;

// The store's folder, on a disk that the test fills while the program runs (leaving room for a part of the
// record) and frees again.
class Disk {
public:
    virtual ~Disk() = default;
    virtual bool fill(pid_t program) = 0;
    virtual bool free(pid_t program) = 0;
};

// A small tmpfs mounted on the folder: the real thing, where the test may mount.
class SmallTmpfs : public Disk {
public:
    explicit SmallTmpfs(const QString& folder) : path(QFile::encodeName(folder)) {
        mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallTmpfs() override {
        if (mounted) ::umount2(path.constData(), MNT_DETACH);
    }
    // Filled to the last byte, then two pages given back: one for the lock file and one for a part of the new
    // record.
    bool fill(pid_t) override {
        const int fd = ::open((path + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const QByteArray page(4096, 'f');
        off_t size = 0;
        while (::write(fd, page.constData(), page.size()) == page.size())
            size += page.size();
        const bool full =
            errno == ENOSPC && size >= 2 * page.size() && ::ftruncate(fd, size - 2 * page.size()) == 0;
        ::close(fd);
        return full;
    }
    bool free(pid_t) override { return ::unlink((path + "/filler").constData()) == 0; }

    bool mounted = false;

private:
    QByteArray path;
};

// A limit on the size of the files the program writes, which fails its writes as a full disk does.
class FileSizeLimit : public Disk {
public:
    bool fill(pid_t program) override { return limit(program, 2000); }
    bool free(pid_t program) override { return limit(program, RLIM_INFINITY); }

private:
    static bool limit(pid_t program, rlim_t bytes) {
        const rlimit size{bytes, RLIM_INFINITY};
        return ::prlimit(program, RLIMIT_FSIZE, &size, nullptr) == 0;
    }
};

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class FullStoreExitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Inherited by the program: a write past the size limit then fails instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
    }

    void sessionOutlivesAFullDisk_data() {
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<bool>("freed");
        QTest::newRow("a tmpfs, freed before the end") << true << true;
        QTest::newRow("a tmpfs, still full at the end") << true << false;
        QTest::newRow("a size limit, lifted before the end") << false << true;
        QTest::newRow("a size limit, still there at the end") << false << false;
    }
    void sessionOutlivesAFullDisk() {
        QFETCH(bool, tmpfs);
        QFETCH(bool, freed);
        QTemporaryDir config;
        const QString folder = storeFolder(config.path());
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<Disk> disk;
        if (tmpfs) {
            auto small = std::make_unique<SmallTmpfs>(folder);
            if (!small->mounted) QSKIP("this process may not mount a tmpfs");
            disk = std::move(small);
        } else {
            disk = std::make_unique<FileSizeLimit>();
        }
        writeStore(config.path(), sixAccountStore(kNoteLength));
        const QByteArray before = readStore(config.path());

        ProgramOnDisplay played(config.path());
        QVERIFY2(played.ready(), "no Xvfb, no connection or no window");
        auto& [x, client, program, window] = played;

        QVERIFY(client.clickNotes(window));
        QVERIFY(disk->fill(program.pid));
        QVERIFY(client.clickNotes(window));
        if (freed) QVERIFY(disk->free(program.pid));
        ::kill(program.pid, SIGTERM);
        QVERIFY2(program.waitEnd(kPrompt), "the shutdown hangs");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 0);

        const QStringList leftBeside = entriesOf(folder);
        QCOMPARE(leftBeside,
                 QStringList(tmpfs && !freed ? QStringList{"filler", "zrn.conf"} : QStringList{"zrn.conf"}));
        if (!freed) {
            QCOMPARE(readStore(config.path()), before);
            return;
        }
        QSettings store(storePath(config.path()), QSettings::IniFormat);
        QCOMPARE(store.value("player1/bank").toString(), QString("11000"));
        QCOMPARE(store.value("player1/amountinvested").toString(), QString("10001"));
        QCOMPARE(store.value("notice/autoplay").toString(), QString("0"));
        for (int n = 1; n <= 6; ++n) {
            store.beginGroup("player" + QString::number(n));
            QCOMPARE(store.childKeys().size(), 12);
            QCOMPARE(store.value("note" + QString::number(n)).toString(), QString(kNoteLength, u'x'));
            if (n > 1) QCOMPARE(store.value("bank").toString(), QString::number(n * 1000));
            store.endGroup();
        }
    }
};

QTEST_GUILESS_MAIN(FullStoreExitTest)
#include "full_store_exit_test.moc"
