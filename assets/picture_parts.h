#pragma once
// The painters of the picture groups; each writes its PNG files into the folder and reports success.
#include <QImage>
#include <QString>

namespace assetgen {

// The 125 x 125 picture of one symbol, 1 to 12 (see reel_strips.h for the numbering).
QImage symbolPicture(int symbol);
// The sunset sky with a savanna skyline behind the lion and the elephant; brightness 0 is dusk, 1 daylight.
QImage sunsetBackdrop(int size, qreal brightness);

bool writeSymbols(const QString& dir);
bool writeReels(const QString& dir);
bool writeWinHighlight(const QString& dir);
bool writeLineTags(const QString& dir);
bool writeCabinet(const QString& dir);
bool writeMeterTitles(const QString& dir);
bool writePanel(const QString& dir);
bool writeButtons(const QString& dir);
bool writeCoins(const QString& dir);
bool writeScatterFrames(const QString& dir);
bool writeLionFrames(const QString& dir);
bool writeBadges(const QString& dir);

} // namespace assetgen
