// Placeholder until the painters land.
#include "assetgen.h"

#include <QDir>

namespace assetgen {

bool writePictures(const QString& dir) { return QDir().mkpath(dir); }

} // namespace assetgen
