// The gamble's card pictures.
#include "picture_parts.h"

namespace assetgen {

bool writeCards(const QString&) { return true; }

} // namespace assetgen
