/*
 * Saves a section's entries one at a time through save, false if any of them failed.
 */
#include "store/store.h"

namespace zrn {

bool SettingsStore::saveSection(const QString& section, const QList<StoreEntry>& entries) {
    // An empty list counts as saved, and save comes first in the test, so every entry is tried.
    bool saved = true;
    for (const StoreEntry& entry : entries)
        saved = save(section, entry.key, entry.value) && saved;
    return saved;
}

} // namespace zrn
