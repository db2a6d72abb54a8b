#pragma once
// The painters of the picture groups; each writes its PNG files into the folder and reports success.
#include <QImage>
#include <QString>

namespace assetgen {

// The symbols by number, as the game numbers them.
enum Symbol { J = 1, K, Zebra, Panda, Rhino, Q, Parrot, Panther, Giraffe, Tiger, Lion, Elephant };

// The 125 x 125 picture of one symbol, 1 to 12. The window builds its reel pictures from these.
QImage symbolPicture(int symbol);
// The sunset sky with a savanna skyline behind the lion and the elephant; brightness 0 is dusk, 1 daylight.
QImage sunsetBackdrop(int size, qreal brightness);

bool writeSymbols(const QString& dir);
bool writeCards(const QString& dir);
bool writePaytable(const QString& dir);
bool writeWinHighlight(const QString& dir);
bool writeLineTags(const QString& dir);
bool writeCabinet(const QString& dir);
bool writeMessageGlass(const QString& dir);
bool writeMeterTitles(const QString& dir);
bool writePanel(const QString& dir);
bool writeButtons(const QString& dir);
bool writeCoins(const QString& dir);
bool writeScatterFrames(const QString& dir);
bool writeLionFrames(const QString& dir);
bool writeBadges(const QString& dir);
bool writeFreeSpinPictures(const QString& dir);

} // namespace assetgen
