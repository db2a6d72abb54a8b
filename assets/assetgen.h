#pragma once
// The generators of the embedded assets. Each writes its files into the given folder (created if needed)
// and returns false when a file could not be written.
#include <QString>

namespace assetgen {

// sounds/snd101.wav ... snd126.wav (no 118): mono PCM WAVE images.
bool writeSounds(const QString& dir);
// pictures/*.png: cabinet, panels, buttons, tags, symbols, reel strips, animation frames.
bool writePictures(const QString& dir);
// fonts/*: the stand-in fonts, copied from the system's font packages.
bool writeFonts(const QString& dir);

} // namespace assetgen
