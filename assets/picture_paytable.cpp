// The paytable window's picture.
#include "picture_parts.h"

namespace assetgen {

bool writePaytable(const QString&) { return true; }

} // namespace assetgen
