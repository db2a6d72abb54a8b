#include "shell/platform.h"

#include <algorithm>
#include <cmath>

namespace zrn {

bool SettingsStore::saveSection(const QString& section, const QList<StoreEntry>& entries) {
    bool saved = true;
    for (const StoreEntry& entry : entries)
        saved = save(section, entry.key, entry.value) && saved;
    return saved;
}

int drawNumber(RandomSource& random, int n) {
    if (n < 1) return 1;
    const double u = random.next();
    const int k = static_cast<int>(std::floor(n * u)) + 1;
    return std::clamp(k, 1, n);
}

} // namespace zrn
