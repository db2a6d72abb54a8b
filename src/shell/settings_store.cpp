#include "shell/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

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

// The INI writer needs the file (when there is one) open for writing and its folder for the lock and
// temporary files it makes beside it. Asked up front because a QSettings that found garbage in the file keeps
// reporting that and never a failed write.
bool canWrite(const QString& path) {
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) return false;
    if (!QFileInfo(folder.absolutePath()).isWritable()) return false;
    return !file.exists() || (file.isFile() && file.isWritable());
}

} // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultPath()) {}

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : path(filePath), reader(filePath, QSettings::IniFormat) {}

QString IniSettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zrn/zrn.conf");
}

QString IniSettingsStore::get(const QString& section, const QString& key) {
    return textOf(reader.value(entryName(section, key)));
}

// A QSettings keeps its first error for good, so each save asks a fresh one whether its own write worked.
// All of them share one in-memory copy of the file, so a write that failed anyway is undone there too;
// otherwise get() would show a value the file does not hold.
bool IniSettingsStore::save(const QString& section, const QString& key, const QString& value) {
    if (!canWrite(path)) return false;
    QSettings writer(path, QSettings::IniFormat);
    const QString name = entryName(section, key);
    const bool existed = writer.contains(name);
    const QVariant old = writer.value(name);
    writer.setValue(name, value);
    writer.sync();
    if (writer.status() != QSettings::AccessError) return true;
    if (existed)
        writer.setValue(name, old);
    else
        writer.remove(name);
    return false;
}

void IniSettingsStore::flush() {
    reader.sync();
}

} // namespace zrn
