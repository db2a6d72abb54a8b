#pragma once
// The interface through which the machine keeps its records, whatever keeps them.
#include <QList>
#include <QString>

namespace zrn {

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
    // Whether a save could reach the store now; asking changes nothing.
    virtual bool writable() { return true; }
    // Whether what is stored could be read; a store that cannot be read is not written either.
    virtual bool readable() { return true; }
    // Where the entries are kept, as the player would look for them.
    virtual QString location() const { return {}; }
};

} // namespace zrn
