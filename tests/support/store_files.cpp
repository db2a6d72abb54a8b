/*
 * Small file helpers for the store's tests: whole-file writes and reads through QFile, ageing of
 * time stamps with utimensat, a view of a file as QSettings' INI reader sees it, and builders of
 * lock-file lines, including lines that name a process that has already ended. Failure shows as
 * false or as an empty array.
 */
#include "store_files.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zrn::test {

// True only when the file opened and every byte was written; opening with WriteOnly empties an
// existing file first.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// Access and modification times both become now minus seconds; for example, 60 puts both a minute
// back.
bool makeOlder(const QString& path, int seconds) {
    struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Keys come back as QSettings lists them, with the group in front, and each value turned into a
// string.
QMap<QString, QString> qtReading(const QString& path) {
    const QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> reading;
    for (const QString& key : file.allKeys())
        reading.insert(key, file.value(key).toString());
    return reading;
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray linesOf(pid_t pid, const QByteArray& program) {
    return QByteArray::number(pid) + "\n" + program + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

// Only the first line counts, and it must be exactly this process's id followed by a new line.
bool lockNamesThisProcess(const QString& lockPath) {
    QFile lock(lockPath);
    return lock.open(QIODevice::ReadOnly) && lock.readLine() == QByteArray::number(::getpid()) + "\n";
}

// /bin/true is run and reaped before its lines are built, so the pid they carry belongs to a
// process that has ended; a spawn or wait that fails gives an empty array.
QByteArray linesOfAGoneProcess() {
    pid_t pid = -1;
    char program[] = "/bin/true";
    char* argv[] = {program, nullptr};
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0 ||
        ::waitpid(pid, nullptr, 0) != pid)
        return {};
    return linesOf(pid, "true");
}

// A letter not listed gives "?".
QString callName(char call) {
    switch (call) {
    case 'o':
        return "open";
    case 'r':
        return "read";
    case 'w':
        return "write";
    case 'f':
        return "fsync";
    case 'c':
        return "close";
    case 'n':
        return "rename";
    case 'l':
        return "link";
    case 'u':
        return "unlink";
    case 'k':
        return "flock";
    case 'm':
        return "fchmod";
    case 'h':
        return "fchown";
    }
    return "?";
}

} // namespace zrn::test
