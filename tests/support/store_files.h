#pragma once
// Files of the store's tests: written and read whole, aged, and read back as Qt's INI reader reads them.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace zrn::test {

bool writeFile(const QString& path, const QByteArray& bytes);
// Empty when the file cannot be read.
QByteArray readFile(const QString& path);
// Sets the file's times (not a link's target's) this many seconds back.
bool makeOlder(const QString& path, int seconds);
// Every "group/key" of the file with the text Qt's INI reader gives it.
QMap<QString, QString> qtReading(const QString& path);
// The names in a folder, hidden ones too, sorted.
QStringList namesIn(const QString& folder);
// The three lines of a lock of this machine as an older build writes them: the process's number, its
// program's name and the host's name. A copy that keeps its lock's flock adds kFlockedLine.
QByteArray linesOf(pid_t pid, const QByteArray& program);
inline constexpr char kFlockedLine[] = "zrn-flocked\n";
// The lines of a lock that a copy of the machine left when it ended: they name a process that has ended
// since. Empty when no process could be run.
QByteArray linesOfAGoneProcess();
// Whether the lock file's lines name this process: a copy that holds the lock finds its own there.
bool lockNamesThisProcess(const QString& lockPath);
// The store's system call that a letter of the test seams stands for.
QString callName(char call);

} // namespace zrn::test
