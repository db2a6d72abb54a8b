#pragma once
// The interface through which the machine keeps its records, whatever keeps them.
#include <QList>
#include <QString>
#include <optional>

namespace zrn {

// What stops every save, and the file it is about, so that the player is told what to look at.
struct SaveStop {
    enum What {
        fileUnreadable,   // the settings file is there and cannot be read
        fileTooLarge,     // it is larger than any record makes it
        fileUnwritable,   // it, or its folder, cannot be written
        lockNotAFile,     // its lock (or the lock under which a lock is cleared) is a folder, a FIFO, a link
        lockCannotBeMade, // the folder takes no lock file
        folderFull,       // nor any new file: its disk or the user's quota is full
        lockCannotBeCleared // a lock left over there cannot be removed
    };
    What what;
    QString path;
};

struct StoreEntry {
    QString key;
    QString value;
};

// Text values under section and key of the application "zrn". A missing entry reads as the empty text.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString get(const QString& section, const QString& key) = 0;
    virtual bool save(const QString& section, const QString& key, const QString& value) = 0;
    // Saves entries of one section together: a store that can replaces them all at once, so that a reader
    // finds all of them new or all of them old. By default they are saved one by one; false when any failed.
    virtual bool saveSection(const QString& section, const QList<StoreEntry>& entries);
    // Pushes pending writes to disk.
    virtual void flush() = 0;
    // What would stop every save now, if anything: asked at start-up, where it agrees with the first save.
    virtual std::optional<SaveStop> saveStop() { return std::nullopt; }
    bool writable() { return !saveStop(); }
    // Whether what is stored could be read; a store that cannot be read is not written either.
    virtual bool readable() { return true; }
    // Where the entries are kept, as the player would look for them.
    virtual QString location() const { return {}; }
};

} // namespace zrn
