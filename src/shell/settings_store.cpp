#include "shell/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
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

// Asked without opening: an open of a FIFO waits for a writer, for good. Links are followed; whatever
// cannot be looked at counts as something other than a file.
Kind kindOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? Kind::missing : Kind::other;
    return S_ISREG(info.st_mode) ? Kind::regular : Kind::other;
}

bool accessible(const QString& path, int mode) {
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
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
    return reader ? textOf(reader->value(entryName(section, key))) : QString();
}

bool IniSettingsStore::save(const QString& section, const QString& key, const QString& value) {
    return saveSection(section, {{key, value}});
}

// A QSettings keeps its first error for good, so each save asks a fresh one whether its own write worked.
// All of them share one in-memory copy of the file, so a write that failed anyway is undone there too;
// otherwise get() would show a value the file does not hold.
bool IniSettingsStore::saveSection(const QString& section, const QList<StoreEntry>& entries) {
    if (!reader || !canWrite(path)) return false;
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

void IniSettingsStore::flush() {
    if (reader && kindOf(path) != Kind::other) reader->sync();
}

bool IniSettingsStore::writable() {
    return reader && canWrite(path);
}

} // namespace zrn
