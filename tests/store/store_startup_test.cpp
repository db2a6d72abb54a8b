// What the start-up tells the player about the settings file agrees with what the first save then meets.
#include "store/settings_store.h"
#include "store/store_lock.h"

#include "store_faults.h"
#include "store_files.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace zrn;
using zrn::test::callName;
using zrn::test::linesOfAGoneProcess;
using zrn::test::namesIn;
using zrn::test::readFile;
using zrn::test::Unprivileged;
using zrn::test::writeFile;

namespace {

bool setOwnerAndMode(const QString& path, uid_t user, gid_t group, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), user, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

const QByteArray kRecord = "[player1]\nbank=5\n";

// The mode a new file gets, for as long as the object lives.
class NewFileMode {
public:
    explicit NewFileMode(mode_t mask) : old(::umask(mask)) {}
    NewFileMode(const NewFileMode&) = delete;
    NewFileMode& operator=(const NewFileMode&) = delete;
    ~NewFileMode() { ::umask(old); }

private:
    const mode_t old;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<SaveStop::What>)

class StoreStartupTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh store is asked what would stop every save, as the start-up asks it, then a fresh store saves.
    // Where the start-up says nothing the save goes through, and where it names a file the save fails, but
    // for a lock held by a running copy: that says nothing against later saves, though the save now waits its
    // second and fails. The file named is the one to look at; for a full disk or quota, the folder.
    void startUpAgreesWithTheFirstSave_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<std::optional<SaveStop::What>>("stop");
        QTest::addColumn<QString>("named"); // the file the stop names, beside the record
        QTest::addColumn<bool>("saved");
        const std::optional<SaveStop::What> nothing;
        QTest::newRow("nothing there") << "plain" << nothing << QString() << true;
        QTest::newRow("another user's record in a sticky folder")
            << "sticky record" << std::optional(SaveStop::fileUnwritable) << "zrn.conf" << false;
        QTest::newRow("another user's left-over lock in a sticky folder")
            << "sticky lock" << std::optional(SaveStop::lockCannotBeCleared) << "zrn.conf.lock" << false;
        QTest::newRow("another user's left-over clearing lock in a sticky folder")
            << "sticky clearing" << std::optional(SaveStop::lockCannotBeCleared) << "zrn.conf.lock.rmlock"
            << false;
        QTest::newRow("no chmod or chown, the mode a new file gets")
            << "no modes, 0644" << nothing << QString() << true;
        QTest::newRow("no chmod or chown, a mode to keep")
            << "no modes, 0600" << std::optional(SaveStop::fileUnwritable) << "zrn.conf" << false;
        QTest::newRow("an empty lock left by a kill, no links")
            << "empty lock" << nothing << QString() << true;
        QTest::newRow("a lock held by a running copy") << "held" << nothing << QString() << false;
        QTest::newRow("a full disk") << "full disk" << std::optional(SaveStop::folderFull) << "." << false;
        QTest::newRow("a full quota") << "full quota" << std::optional(SaveStop::folderFull) << "." << false;
        QTest::newRow("a folder too full for a link")
            << "full for a link" << std::optional(SaveStop::folderFull) << "." << false;
        QTest::newRow("a lock's lines not written otherwise")
            << "write error" << std::optional(SaveStop::lockCannotBeMade) << "zrn.conf.lock" << false;
    }
    void startUpAgreesWithTheFirstSave() {
        QFETCH(QString, place);
        QFETCH(std::optional<SaveStop::What>, stop);
        QFETCH(QString, named);
        QFETCH(bool, saved);
        const bool sticky = place.startsWith("sticky");
        if (sticky && ::geteuid() != 0) QSKIP("another user's files are made as root");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir dir;
        const QString path = dir.filePath("zrn.conf");
        const QString lock = path + ".lock";
        const QString clearing = lock + ".rmlock";
        const NewFileMode mask(022);
        QVERIFY(writeFile(path, kRecord));
        if (sticky) QVERIFY(setOwnerAndMode(dir.path(), 0, 0, 01777));
        // The saver is "nobody": the record is another user's in one row, the saver's own in the others.
        if (place == "sticky record") QVERIFY(setOwnerAndMode(path, 0, 0, 0666));
        if (sticky && place != "sticky record")
            QVERIFY(setOwnerAndMode(path, nobody->pw_uid, nobody->pw_gid, 0644));
        if (place == "sticky lock") QVERIFY(writeFile(lock, linesOfAGoneProcess()));
        if (place == "sticky clearing") {
            QVERIFY(writeFile(lock, linesOfAGoneProcess()));
            QVERIFY(setOwnerAndMode(lock, nobody->pw_uid, nobody->pw_gid, 0644));
            QVERIFY(writeFile(clearing, linesOfAGoneProcess()));
        }
        if (place.startsWith("no modes"))
            QVERIFY(::chmod(QFile::encodeName(path).constData(), place.endsWith("0600") ? 0600 : 0644) == 0);
        if (place == "empty lock") QVERIFY(writeFile(lock, {}));
        std::unique_ptr<StoreLock> held;
        if (place == "held") held = StoreLock::take(lock, std::chrono::milliseconds(0));
        QVERIFY(place != "held" || held);
        const QStringList before = namesIn(dir.path());
        const QByteArray lockBefore = readFile(lock);

        std::optional<SaveStop> told;
        bool written = false;
        test::DrivenLockClock clock;
        {
            test::StoreFaults faults(path);
            faults.modeError = place.startsWith("no modes") ? ENOSYS : 0;
            faults.linkError = place == "empty lock" ? EPERM : place == "full for a link" ? ENOSPC : 0;
            faults.lockLinesWriteError = place == "full disk"     ? ENOSPC
                                         : place == "full quota"  ? EDQUOT
                                         : place == "write error" ? EIO
                                                                  : 0;
            Unprivileged saver;
            if (sticky) QVERIFY(saver.drop());
            told = IniSettingsStore(path).saveStop();
            written = IniSettingsStore(path).save("player1", "bank", "7");
        }

        QCOMPARE(told.has_value(), stop.has_value());
        if (told) {
            QCOMPARE(told->what, *stop);
            QCOMPARE(told->path, named == "." ? dir.path() : dir.filePath(named));
        }
        QCOMPARE(written, saved);
        QCOMPARE(readFile(path), written ? QByteArray("[player1]\nbank=7\n") : kRecord);
        if (place == "empty lock") QCOMPARE(clock.slept, std::chrono::milliseconds(0));
        if (place == "held") QVERIFY(clock.slept >= std::chrono::milliseconds(1000));
        // What the store made is gone; what others left stays as it was.
        const bool leftByOthers = !written && place != "sticky record" && !place.startsWith("no modes");
        QCOMPARE(namesIn(dir.path()), leftByOthers ? before : QStringList{"zrn.conf"});
        if (leftByOthers) QCOMPARE(readFile(lock), lockBefore);
    }
};

QTEST_APPLESS_MAIN(StoreStartupTest)
#include "store_startup_test.moc"
