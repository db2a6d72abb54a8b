// Paints every picture of the machine window into one folder.
#include "assetgen.h"
#include "paint_kit.h"
#include "picture_parts.h"

#include <QDir>

namespace assetgen {

bool writePictures(const QString& dir) {
    // The folder is created first, with any missing parents, so every painter below can save into
    // it.
    if (!QDir().mkpath(dir)) return false;
    // Fonts are loaded before any painter draws text.
    paintkit::loadFonts();
    // The chain of && stops at the first group that fails, leaving later groups unwritten.
    return writeCabinet(dir) && writeMessageGlass(dir) && writeMeterTitles(dir) && writePanel(dir) &&
           writeButtons(dir) && writeCoins(dir) && writeLineTags(dir) && writeSymbols(dir) &&
           writeWinHighlight(dir) && writeScatterFrames(dir) && writeLionFrames(dir) && writeBadges(dir) &&
           writeCards(dir) && writePaytable(dir) && writeFreeSpinPictures(dir);
}

} // namespace assetgen
