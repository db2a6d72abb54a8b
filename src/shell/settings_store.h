#pragma once
// The per-user settings store: one INI file, group = section, key = key, text values.
#include "shell/platform.h"

#include <QSettings>

namespace zrn {

class IniSettingsStore : public SettingsStore {
public:
    // $XDG_CONFIG_HOME/zrn/zrn.conf, by default ~/.config/zrn/zrn.conf.
    IniSettingsStore();
    explicit IniSettingsStore(const QString& filePath);

    QString get(const QString& section, const QString& key) override;
    // Writes through to the file at once; false when the file cannot be written, and then the entry keeps the
    // value it had.
    bool save(const QString& section, const QString& key, const QString& value) override;
    void flush() override;

    static QString defaultPath();

private:
    QString path;
    QSettings reader;
};

} // namespace zrn
