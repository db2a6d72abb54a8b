#pragma once
// The per-user settings store: one INI file, group = section, key = key, text values.
#include "store/ini_text.h"
#include "store/store.h"

#include <QHash>
#include <QMap>
#include <optional>
#include <sys/types.h>

namespace zrn {

// Entries by section, the sections in the order of their names.
using Pending = QMap<QString, QList<StoreEntry>>;

// Which file was read: a replaced file is another file.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    time_t modified = 0;
    long modifiedNs = 0;
    time_t changed = 0;
    long changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

class IniSettingsStore : public SettingsStore {
public:
    // $XDG_CONFIG_HOME/zrn/zrn.conf, by default ~/.config/zrn/zrn.conf.
    IniSettingsStore();
    // A path that names anything but a regular file (a FIFO, a device, a folder) is never opened: every
    // entry reads empty (until this session saves it) and every save fails.
    explicit IniSettingsStore(const QString& filePath);

    QString get(const QString& section, const QString& key) override;
    bool save(const QString& section, const QString& key, const QString& value) override;
    // Writes through to the file at once: under the lock, the file as it is with this section's entries set
    // goes into a new file, which replaces the old one only once every byte of it is on the disk, so that a
    // kill or a full disk leaves the old file or the new one. False when the file cannot be written (its lock
    // is not a plain file or another process holds it longer than a second, a write, sync or rename fails),
    // cannot be read, or could never be read since this store was made, or when no text would read back as
    // the file with these entries; the file keeps what it had, and the entries read back as saved for as long
    // as this store lives and go into the next save that reaches the file.
    bool saveSection(const QString& section, const QList<StoreEntry>& entries) override;
    void flush() override;
    std::optional<SaveStop> saveStop() override;
    bool readable() override;
    QString location() const override { return path; }

    static QString defaultPath();

private:
    const ini::Section& fileSection(const QString& section);
    void readFile(const FileStamp& stamp);
    void known(QByteArray bytes, const FileStamp& stamp);
    bool writeThrough(const Pending& pending);

    QString path;
    bool opened;                        // false when the path was not a regular file
    Pending unsaved;                    // what the file did not take
    bool unreadable = false;            // the file was there, and nothing of it could ever be read
    std::optional<FileStamp> readStamp; // none until the file is first read
    QByteArray fileBytes;
    QHash<QString, ini::Section> sections; // of fileBytes, as asked for
};

} // namespace zrn
