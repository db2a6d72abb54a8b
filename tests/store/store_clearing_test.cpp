// Two copies of the machine that meet a lock left over clear it one at a time, however long either of them
// stalls between two steps of its clearing: neither takes the lock, nor the clearing lock, from under the
// other.
#include "store/settings_store.h"
#include "store/store_file.h"

#include "store_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace zrn;
using zrn::test::callName;
using zrn::test::linesOfAGoneProcess;
using zrn::test::namesIn;
using zrn::test::qtReading;
using zrn::test::writeFile;

namespace {

using Record = QMap<QString, QString>; // "section/key" to value

// Longer than a lock's retry, so that the other copy goes round its loop while this one stalls. Copy B's
// stalls are a little longer, so that the two copies' stalls do not end at the same moment.
constexpr std::chrono::milliseconds kStall(30);
constexpr std::chrono::milliseconds kLongerStall(35);
// How long a copy keeps its mark while it renames under the lock: long enough for another holder to meet it.
constexpr std::chrono::milliseconds kMarkHeld(10);
// Pairs of copies that race side by side, each pair in its own folder.
constexpr int kPairs = 16;

// What a copy answers for a save: kDone, with a bit for a save that went through and one for a second
// holder met.
constexpr char kDone = 0x10;
constexpr char kSavedBit = 0x1;
constexpr char kTwoHoldersBit = 0x2;

// Replaces the store's calls by ones that count them and stall at call number `stallAt` (none when 0): there
// the copy writes a byte to `startOther` (when given), so that the other copy starts, and sleeps `length`
// before it makes the call. A rename, which a copy makes only while it holds the lock, first makes the file
// `mark` exclusively: a copy that finds it there, or finds that the lock no longer names it, has met a second
// holder. Without flock, every flock fails as on a file system that gives none. The real calls come back
// after.
class Stalls {
public:
    Stalls(int stallAt, std::chrono::milliseconds length, int startOther, bool withoutFlock, QByteArray mark,
           QByteArray lock)
        : real(storeCalls()), stallPosition(stallAt), stallLength(length), start(startOther),
          markPath(std::move(mark)), lockPath(std::move(lock)) {
        decltype(StoreCalls::rename) marked = [this](const char* from, const char* to) {
            return renameMarked(from, to);
        };
        decltype(StoreCalls::flock) noFlock = [](int, int) {
            errno = EOPNOTSUPP;
            return -1;
        };
        StoreCalls& calls = storeCalls();
        calls.open = counted('o', real.open);
        calls.read = counted('r', real.read);
        calls.write = counted('w', real.write);
        calls.fsync = counted('f', real.fsync);
        calls.close = counted('c', real.close);
        calls.rename = counted('n', marked);
        calls.link = counted('l', real.link);
        calls.unlink = counted('u', real.unlink);
        calls.flock = counted('k', withoutFlock ? noFlock : real.flock);
        calls.fchmod = counted('m', real.fchmod);
        calls.fchown = counted('h', real.fchown);
    }
    Stalls(const Stalls&) = delete;
    Stalls& operator=(const Stalls&) = delete;
    ~Stalls() { storeCalls() = real; }

    QByteArray made; // a letter for each call made
    bool stalled = false;
    bool twoHolders = false;

private:
    template <typename Result, typename... Args>
    std::function<Result(Args...)> counted(char kind, std::function<Result(Args...)> call) {
        return [this, kind, call](Args... args) {
            reach(kind);
            return call(args...);
        };
    }
    void reach(char kind) {
        made += kind;
        if (made.size() != stallPosition) return;
        stalled = true;
        if (start >= 0 && ::write(start, "s", 1) != 1) ::_exit(1);
        std::this_thread::sleep_for(stallLength);
    }
    int renameMarked(const char* from, const char* to) {
        if (!test::lockNamesThisProcess(QFile::decodeName(lockPath))) twoHolders = true;
        const int fd = ::open(markPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            twoHolders = true;
            return real.rename(from, to);
        }
        ::close(fd);
        std::this_thread::sleep_for(kMarkHeld);
        const int renamed = real.rename(from, to);
        ::unlink(markPath.constData());
        return renamed;
    }

    const StoreCalls real;
    const int stallPosition;
    const std::chrono::milliseconds stallLength;
    const int start;
    const QByteArray markPath;
    const QByteArray lockPath; // at its rename a copy holds the lock: its name must still name the copy's
};

struct Setup {
    QByteArray lock;     // the lines of the lock left over
    QByteArray clearing; // of the clearing lock left over; none when empty
    bool withoutFlock = false;
};

const QByteArray kRecord = "[player1]\nbank=5\n";

// The record as the two copies leave it, each with what it saved: copy A its bank, copy B its own.
Record expectedRecord(bool savedA, bool savedB) {
    Record record{{"player1/bank", "5"}};
    if (savedA) record.insert("copyA/bank", "1");
    if (savedB) record.insert("copyB/bank", "2");
    return record;
}

// The store's folder as a left-over lock leaves it, and beside it the file by which a holder marks its
// rename.
struct Folder {
    explicit Folder(const Setup& setup) {
        ok = QDir(dir.path()).mkdir("store") && writeFile(path, kRecord) &&
             writeFile(path + ".lock", setup.lock) &&
             (setup.clearing.isEmpty() || writeFile(path + ".lock.rmlock", setup.clearing));
    }
    QTemporaryDir dir;
    const QString store = dir.filePath("store");
    const QString path = dir.filePath("store/zrn.conf");
    const QByteArray mark = QFile::encodeName(dir.filePath("holding"));
    bool ok = false;
};

// Where each copy stalls: before its call number `a` and `b` (none when 0).
struct Stall {
    int a = 0;
    int b = 0;
};

// The saves of one copy, asked for one at a time.
struct Job {
    QByteArray section;
    int stallAt = 0;
    bool withoutFlock = false;
    QByteArray path;
    QByteArray mark;

    QByteArray line() const {
        return section + '\t' + QByteArray::number(stallAt) + '\t' + (withoutFlock ? "1" : "0") + '\t' +
               path + '\t' + mark + '\n';
    }
    static std::optional<Job> of(const QByteArray& line) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 5) return std::nullopt;
        return Job{fields[0], fields[1].toInt(), fields[2] == "1", fields[3], fields[4]};
    }
};

// A line from the pipe, without its end; none once the pipe is closed.
std::optional<QByteArray> readLine(int fd) {
    QByteArray line;
    for (char c = 0;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

// The ends of its pipes as a copy finds them.
constexpr int kJobs = 3;
constexpr int kAnswers = 4;
constexpr int kStart = 5; // copy A writes to it when it stalls, copy B reads from it before it saves

// A copy: saves each job it is given and answers for it, until its jobs pipe closes. Copy A (it has a start
// pipe to write to) starts copy B when it stalls, or once its save is over if it never stalled; B waits
// for that before it saves.
[[noreturn]] void serve(bool startsOther) {
    for (;;) {
        const std::optional<QByteArray> line = readLine(kJobs);
        const std::optional<Job> job = line ? Job::of(*line) : std::nullopt;
        if (!job) ::_exit(0);
        char started = 0;
        if (!startsOther && ::read(kStart, &started, 1) != 1) ::_exit(1);
        char answer = kDone;
        {
            IniSettingsStore store(QFile::decodeName(job->path));
            Stalls stalls(job->stallAt, startsOther ? kStall : kLongerStall, startsOther ? kStart : -1,
                          job->withoutFlock, job->mark, job->path + ".lock");
            if (store.save(QString::fromUtf8(job->section), "bank", job->section == "copyA" ? "1" : "2"))
                answer |= kSavedBit;
            if (stalls.twoHolders) answer |= kTwoHoldersBit;
            if (startsOther && !stalls.stalled && ::write(kStart, "s", 1) != 1) ::_exit(1);
        }
        if (::write(kAnswers, &answer, 1) != 1) ::_exit(1);
    }
}

// Puts the ends where the copy finds them and closes every other descriptor, those of other copies with
// them: a copy whose jobs pipe another process keeps open would never see its end.
void keepOnly(int jobs, int answers, int start) {
    const int moved[] = {::fcntl(jobs, F_DUPFD, 100), ::fcntl(answers, F_DUPFD, 100),
                         ::fcntl(start, F_DUPFD, 100)};
    if (::dup2(moved[0], kJobs) < 0 || ::dup2(moved[1], kAnswers) < 0 || ::dup2(moved[2], kStart) < 0)
        ::_exit(1);
    ::close_range(kStart + 1, ~0U, 0);
}

// A copy of the machine in a child process that saves whenever it is asked, so that a race costs no fork:
// on a virtual machine a fork can take longer than the race.
class Copy {
public:
    Copy(int start, bool startsOther) {
        int jobPipe[2];
        int answerPipe[2];
        if (::pipe(jobPipe) != 0 || ::pipe(answerPipe) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            keepOnly(jobPipe[0], answerPipe[1], start);
            serve(startsOther);
        }
        ::close(jobPipe[0]);
        ::close(answerPipe[1]);
        jobs = jobPipe[1];
        answers = answerPipe[0];
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy() {
        ::close(jobs);
        ::close(answers);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
    bool ask(const Job& job) {
        const QByteArray line = job.line();
        return pid > 0 && ::write(jobs, line.constData(), size_t(line.size())) == line.size();
    }
    // None when the copy ended (a crash, a sanitizer's report).
    std::optional<char> answer() const {
        char answer = 0;
        return ::read(answers, &answer, 1) == 1 ? std::optional(answer) : std::nullopt;
    }

private:
    pid_t pid = -1;
    int jobs = -1;
    int answers = -1;
};

// Copy A and copy B, and the pipe by which A starts B.
class Pair {
public:
    Pair() : starts(makePipe()), a(starts[1], true), b(starts[0], false) {
        ::close(starts[0]);
        ::close(starts[1]);
    }
    bool race(const Folder& folder, const Stall& stall, bool withoutFlock) {
        const QByteArray path = QFile::encodeName(folder.path);
        return a.ask({"copyA", stall.a, withoutFlock, path, folder.mark}) &&
               b.ask({"copyB", stall.b, withoutFlock, path, folder.mark});
    }
    std::optional<char> answerA() const { return a.answer(); }
    std::optional<char> answerB() const { return b.answer(); }

private:
    static std::array<int, 2> makePipe() {
        std::array<int, 2> ends{-1, -1};
        return ::pipe(ends.data()) == 0 ? ends : std::array<int, 2>{-1, -1};
    }
    std::array<int, 2> starts;
    Copy a;
    Copy b;
};

// What went wrong in one race, each a line.
QStringList faultsOf(const Folder& folder, std::optional<char> answerA, std::optional<char> answerB) {
    QStringList faults;
    const auto saved = [](std::optional<char> answer) { return answer && (*answer & kSavedBit); };
    for (const auto& [name, answer] : {std::pair{"A", answerA}, std::pair{"B", answerB}}) {
        if (!answer || (*answer & ~(kSavedBit | kTwoHoldersBit)) != kDone)
            faults << QString("copy %1 ended without an answer").arg(name);
        else if (*answer & kTwoHoldersBit)
            faults << QString("copy %1 met a second holder of the lock").arg(name);
        if (answer && !saved(answer)) faults << QString("copy %1's save failed").arg(name);
    }
    const Record reading = qtReading(folder.path);
    if (reading != expectedRecord(saved(answerA), saved(answerB)))
        faults << "the record holds " + QStringList(reading.keys()).join(' ');
    const QStringList left = namesIn(folder.store);
    if (left != QStringList{"zrn.conf"}) faults << "left beside the record: " + left.join(' ');
    return faults;
}

// The calls of a save alone, over the same left-over locks.
QByteArray callsOfASave(const Setup& setup) {
    const Folder folder(setup);
    if (!folder.ok) return {};
    IniSettingsStore store(folder.path);
    const Stalls count(0, kStall, -1, setup.withoutFlock, folder.mark,
                       QFile::encodeName(folder.path) + ".lock");
    return store.save("copyA", "bank", "1") ? count.made : QByteArray();
}

// Copy A stalls before each call of its save in turn while copy B goes straight through; and each stalls
// before each of its removals while the other stalls before each of its own: a removal acts on what was
// looked at before it, so a stall there is where a look goes stale, and two stalls are where two copies
// act on stale looks at once.
QList<Stall> stallsFor(const QByteArray& calls) {
    QList<Stall> stalls;
    for (int k = 1; k <= calls.size(); ++k)
        stalls.append({k, 0});
    for (int k = 1; k <= calls.size(); ++k)
        for (int j = 1; j <= calls.size(); ++j)
            if (calls[k - 1] == 'u' && calls[j - 1] == 'u') stalls.append({k, j});
    return stalls;
}

QString whereOf(const Stall& stall, const QByteArray& calls) {
    const auto at = [&](int k) {
        return k == 0 ? QString("no stall") : QString("call %1 (%2)").arg(k).arg(callName(calls[k - 1]));
    };
    return "A stalls before " + at(stall.a) + ", B before " + at(stall.b);
}

} // namespace

class StoreClearingTest : public QObject {
    Q_OBJECT
    std::vector<std::unique_ptr<Pair>> pairs;

private slots:
    void initTestCase() {
        for (int i = 0; i < kPairs; ++i)
            pairs.push_back(std::make_unique<Pair>());
    }
    void cleanupTestCase() { pairs.clear(); }

    // A lock left over, and maybe the clearing lock of a copy that ended while it cleared. Two copies save
    // at once, and stall before their calls as stallsFor() says, copy B starting once A stalls. Wherever
    // they stall: only one copy holds the lock at a time (each marks its rename with a file only one can
    // make), both saves go through and are in the record, and nothing but the record is left beside it.
    void neverTwoHolders_data() {
        QTest::addColumn<bool>("clearing");     // a clearing lock is left over too
        QTest::addColumn<bool>("withoutFlock"); // the file system gives no flock: the lock's lines decide
        QTest::newRow("a left-over lock") << false << false;
        QTest::newRow("a left-over lock and clearing lock") << true << false;
        // Without flock, a clearing lock left over is removed by its name: a copy that stalls between its
        // look and the removal can remove another's fresh one, so that row is not played.
        QTest::newRow("no flock: a left-over lock") << false << true;
    }
    void neverTwoHolders() {
        QFETCH(bool, clearing);
        QFETCH(bool, withoutFlock);
        Setup setup;
        setup.withoutFlock = withoutFlock;
        setup.lock = linesOfAGoneProcess();
        setup.clearing = clearing ? linesOfAGoneProcess() : QByteArray();
        QVERIFY(!setup.lock.isEmpty() && (!clearing || !setup.clearing.isEmpty()));
        const QByteArray calls = callsOfASave(setup);
        QVERIFY2(!calls.isEmpty(), "a save alone failed");
        const QList<Stall> stalls = stallsFor(calls);

        QElapsedTimer clock;
        clock.start();
        QStringList failures;
        for (qsizetype first = 0; first < stalls.size(); first += kPairs) {
            const qsizetype count = std::min<qsizetype>(kPairs, stalls.size() - first);
            std::vector<std::unique_ptr<Folder>> folders;
            for (qsizetype i = 0; i < count; ++i) {
                folders.push_back(std::make_unique<Folder>(setup));
                QVERIFY(folders.back()->ok);
                QVERIFY(pairs[size_t(i)]->race(*folders.back(), stalls[first + i], setup.withoutFlock));
            }
            for (qsizetype i = 0; i < count; ++i) {
                const Pair& pair = *pairs[size_t(i)];
                const std::optional<char> answerA = pair.answerA();
                const std::optional<char> answerB = pair.answerB();
                for (const QString& fault : faultsOf(*folders[size_t(i)], answerA, answerB))
                    failures << whereOf(stalls[first + i], calls) + ": " + fault;
            }
        }
        qInfo("%lld races in %lld ms over the calls %s", qlonglong(stalls.size()), qlonglong(clock.elapsed()),
              calls.constData());
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join('\n')));
    }
};

QTEST_APPLESS_MAIN(StoreClearingTest)
#include "store_clearing_test.moc"
