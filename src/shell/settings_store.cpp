#include "shell/settings_store.h"

#include "shell/store_file.h"
#include "shell/store_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zrn {

namespace {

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

QString lockPathOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath() + QStringLiteral(".lock");
}

// No save waits longer than this for another copy of the machine to finish its own.
constexpr std::chrono::milliseconds kLockWait(1000);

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

// Asked up front, so that the start-up can say the session will not reach the file. A save makes its lock
// file beside the path and its new file beside the target, then renames the new file over the target. Folders
// are made only for our own path, never for a link's target.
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

bool unchanged(QByteArrayView file, const Pending& pending) {
    for (auto section = pending.cbegin(); section != pending.cend(); ++section) {
        const ini::Section stored = ini::sectionOf(file, section.key());
        for (const StoreEntry& entry : *section) {
            const auto found = stored.constFind(entry.key);
            if (found == stored.constEnd() || *found != entry.value) return false;
        }
    }
    return true;
}

// Under the lock, the entries go into the file as it is now, so that the sections another copy of the machine
// saves stay as it wrote them. A record that is already in the file writes nothing.
bool writeSections(const QString& path, const Pending& pending) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const std::unique_ptr<StoreLock> lock = StoreLock::take(lockPathOf(path), kLockWait);
    if (!lock) return false;
    const QString target = saveTarget(path);
    const std::optional<QByteArray> file = readWholeFile(target);
    if (!file) return false;
    if (unchanged(*file, pending)) return true;
    QByteArray updated = *file;
    for (auto section = pending.cbegin(); section != pending.cend(); ++section)
        updated = ini::withEntries(updated, section.key(), *section);
    return replaceFile(target, updated);
}

// Later entries replace earlier ones of the same key, which keep their place.
void merge(QList<StoreEntry>& into, const QList<StoreEntry>& entries) {
    for (const StoreEntry& entry : entries) {
        auto same =
            std::find_if(into.begin(), into.end(), [&](const StoreEntry& e) { return e.key == entry.key; });
        if (same != into.end())
            same->value = entry.value;
        else
            into.append(entry);
    }
}

} // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultPath()) {}

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : path(filePath), opened(kindOf(path) != Kind::other) {}

QString IniSettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zrn/zrn.conf");
}

QString IniSettingsStore::get(const QString& section, const QString& key) {
    for (const StoreEntry& entry : unsaved.value(section))
        if (entry.key == key) return entry.value;
    return opened ? fileSection(section).value(key) : QString();
}

// The file is read again only when it is another file than the one read last: every save replaces it.
const ini::Section& IniSettingsStore::fileSection(const QString& section) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    const FileStamp stamp =
        ::stat(name.constData(), &info) != 0
            ? FileStamp{}
            : FileStamp{info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
                        info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    if (stamp != readStamp) {
        fileBytes = readWholeFile(path).value_or(QByteArray());
        sections.clear();
        readStamp = stamp;
    }
    auto found = sections.find(section);
    if (found == sections.end()) found = sections.insert(section, ini::sectionOf(fileBytes, section));
    return *found;
}

bool IniSettingsStore::save(const QString& section, const QString& key, const QString& value) {
    return saveSection(section, {{key, value}});
}

// What the file did not take is kept here, so the session goes on with it (an account switch or a reload
// must not bring back the credit of the last save that reached the file), and goes into the next save that
// reaches the file, whichever section that save is for.
bool IniSettingsStore::saveSection(const QString& section, const QList<StoreEntry>& entries) {
    Pending pending = unsaved;
    merge(pending[section], entries);
    const bool written = opened && canWrite(path) && writeSections(path, pending);
    if (written)
        unsaved.clear();
    else
        unsaved = std::move(pending);
    return written;
}

// Every save is on the disk when it returns.
void IniSettingsStore::flush() {}

bool IniSettingsStore::writable() {
    return opened && canWrite(path);
}

} // namespace zrn
