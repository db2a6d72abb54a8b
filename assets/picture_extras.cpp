// Pictures of the gamble panel and the paytable and about windows.
#include "picture_parts.h"

namespace assetgen {

bool writeCards(const QString&) {
    return true;
}
bool writePaytable(const QString&) {
    return true;
}

} // namespace assetgen
