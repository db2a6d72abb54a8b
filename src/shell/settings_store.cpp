#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zrn {

namespace {

QString entryName(const QString& section, const QString& key) {
    return section + u'/' + key;
}

// Every text this store writes reads back as that same text. A file edited by hand may hold an unquoted
// "a, b", which the INI reader turns into a list, or some other typed value: those read as the nearest text.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u", ");
    return value.toString();
}

enum class Kind { missing, regular, other };

// Asked without opening: an open of a FIFO waits for a writer, for good. Links are followed unless told
// otherwise; whatever cannot be looked at counts as something other than a file.
Kind kindOf(const QString& path, bool followLinks = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return errno == ENOENT ? Kind::missing : Kind::other;
    return S_ISREG(info.st_mode) ? Kind::regular : Kind::other;
}

// Asked for the ids the process acts with, which are the ones a write is checked against.
bool accessible(const QString& path, int mode) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

// The INI writer guards each write with this lock file and waits for it without end: it never gets a lock
// that is a folder or a FIFO (on a FIFO it waits in the open), and one it cannot read it takes as held until
// it is half a minute old. So the store looks at the lock first and lets the writer in only when it is free.
QString lockPathOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath() + QStringLiteral(".lock");
}

// Between saves this process holds no lock, so a lock file that names it is left from an earlier process
// that had the same number; one that names nobody (empty, garbled, unreadable) is left over too.
bool leftOver(const QString& lockPath) {
    qint64 pid = 0;
    return !QLockFile(lockPath).getLockInfo(&pid, nullptr, nullptr) ||
           pid == QCoreApplication::applicationPid();
}

enum class Lock { free, held, blocked };

// The lock itself tells whether the process it names is gone, and taking it then clears it. Its clearing
// looks at a second lock file beside, which must not be a FIFO either.
Lock takeAndRelease(const QString& lockPath) {
    if (kindOf(lockPath + QStringLiteral(".rmlock"), false) == Kind::other) return Lock::blocked;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0); // a lock of a running process is never taken for its age
    if (lock.tryLock(0)) {
        lock.unlock();
        return Lock::free;
    }
    return lock.error() == QLockFile::LockFailedError ? Lock::held : Lock::blocked;
}

Lock lockState(const QString& lockPath) {
    switch (kindOf(lockPath, false)) {
    case Kind::missing:
        return Lock::free;
    case Kind::regular:
        if (leftOver(lockPath)) return QFile::remove(lockPath) ? Lock::free : Lock::blocked;
        return takeAndRelease(lockPath);
    case Kind::other:
        return Lock::blocked;
    }
    return Lock::blocked;
}

// A lock held by another process is waited for a second at most: a save that waits longer fails.
bool lockFreed(const QString& lockPath) {
    const QDeadlineTimer deadline(1000);
    for (;;) {
        const Lock lock = lockState(lockPath);
        if (lock != Lock::held) return lock == Lock::free;
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
}

// A folder that a file can be made in: it exists and takes new entries, or it is missing and the nearest
// folder that exists does (the first save makes the missing ones).
bool folderTakesFiles(QString folder, bool mayMake) {
    while (mayMake && !QFileInfo::exists(folder) && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return QFileInfo(folder).isDir() && accessible(folder, W_OK | X_OK);
}

// The file a save replaces: the store's path, or the end of the chain of links it names (the new file
// replaces the target and the link stays).
QString saveTarget(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.absoluteFilePath();
}

// Asked up front because a QSettings that found garbage in the file keeps reporting that and never a failed
// write. The INI writer reads the whole file back, makes its lock file beside the path and its new file
// beside the target, then renames the new file over the target. Folders are made only for our own path, never
// for a link's target.
bool canWrite(const QString& path) {
    const QString target = saveTarget(path);
    const QString ownFolder = QFileInfo(path).absolutePath();
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (!folderTakesFiles(ownFolder, true) || !folderTakesFiles(targetFolder, targetFolder == ownFolder))
        return false;
    if (kindOf(lockPathOf(path), false) == Kind::other) return false;
    switch (kindOf(target)) {
    case Kind::missing:
        return true;
    case Kind::regular:
        return accessible(target, R_OK | W_OK);
    case Kind::other:
        return false;
    }
    return false;
}

// A QSettings keeps its first error for good, so each save asks a fresh one whether its own write worked.
// All of them share one in-memory copy of the file, so a write that failed anyway is undone there too.
bool writeThrough(const QString& path, const QString& section, const QList<StoreEntry>& entries) {
    QSettings writer(path, QSettings::IniFormat);
    writer.setAtomicSyncRequired(true); // never a write into the file in place
    QList<std::optional<QVariant>> old;
    bool changed = false;
    for (const StoreEntry& entry : entries) {
        const QString name = entryName(section, entry.key);
        old.push_back(writer.contains(name) ? std::optional(writer.value(name)) : std::nullopt);
        changed = changed || !old.back() || textOf(*old.back()) != entry.value;
    }
    // Every file write rewrites the whole file: an exit that saves an unchanged record writes nothing.
    if (!changed) return true;
    for (const StoreEntry& entry : entries)
        writer.setValue(entryName(section, entry.key), entry.value);
    writer.sync();
    if (writer.status() != QSettings::AccessError) return true;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = entryName(section, entries[i].key);
        if (old[i])
            writer.setValue(name, *old[i]);
        else
            writer.remove(name);
    }
    return false;
}

} // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultPath()) {}

IniSettingsStore::IniSettingsStore(const QString& filePath) : path(filePath) {
    if (kindOf(path) != Kind::other) reader = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString IniSettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zrn/zrn.conf");
}

QString IniSettingsStore::get(const QString& section, const QString& key) {
    const QString name = entryName(section, key);
    if (const auto kept = unsaved.constFind(name); kept != unsaved.constEnd()) return *kept;
    return reader ? textOf(reader->value(name)) : QString();
}

bool IniSettingsStore::save(const QString& section, const QString& key, const QString& value) {
    return saveSection(section, {{key, value}});
}

// What the file did not take is kept here, so the session goes on with it: an account switch or a reload
// must not bring back the credit of the last save that reached the file.
bool IniSettingsStore::saveSection(const QString& section, const QList<StoreEntry>& entries) {
    const bool written =
        reader && canWrite(path) && lockFreed(lockPathOf(path)) && writeThrough(path, section, entries);
    for (const StoreEntry& entry : entries) {
        if (written)
            unsaved.remove(entryName(section, entry.key));
        else
            unsaved.insert(entryName(section, entry.key), entry.value);
    }
    return written;
}

void IniSettingsStore::flush() {
    if (reader && kindOf(path) != Kind::other) reader->sync();
}

bool IniSettingsStore::writable() {
    return reader && canWrite(path);
}

} // namespace zrn
