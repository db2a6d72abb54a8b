#pragma once
// The per-user settings store: one INI file, group = section, key = key, text values.
#include "shell/platform.h"

#include <QHash>
#include <QSettings>
#include <memory>

namespace zrn {

class IniSettingsStore : public SettingsStore {
public:
    // $XDG_CONFIG_HOME/zrn/zrn.conf, by default ~/.config/zrn/zrn.conf.
    IniSettingsStore();
    // A path that names anything but a regular file (a FIFO, a device, a folder) is never opened: every
    // entry reads empty (until this session saves it) and every save fails.
    explicit IniSettingsStore(const QString& filePath);

    QString get(const QString& section, const QString& key) override;
    bool save(const QString& section, const QString& key, const QString& value) override;
    // Writes through to the file at once, all entries in one new file renamed over the old one, so that a
    // kill at any moment leaves the old file or the new one. False when the file cannot be written (its
    // lock is not a plain file, or another process holds it longer than a second); the file keeps what it
    // had, and the entries read back as saved for as long as this store lives.
    bool saveSection(const QString& section, const QList<StoreEntry>& entries) override;
    void flush() override;
    bool writable() override;
    QString location() const override { return path; }

    static QString defaultPath();

private:
    QString path;
    std::unique_ptr<QSettings> reader; // none when the path was not a regular file
    QHash<QString, QString> unsaved;   // "section/key": the value the file did not take
};

} // namespace zrn
