// Placeholder until the synthesiser lands.
#include "assetgen.h"

#include <QDir>

namespace assetgen {

bool writeSounds(const QString& dir) { return QDir().mkpath(dir); }

} // namespace assetgen
