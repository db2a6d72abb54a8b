#pragma once
// Access to the embedded pictures, sounds and fonts (made by assetgen at build time).
#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace zrn {

// Registers the embedded resources; safe to call more than once.
void initAssets();

// Adds the embedded fonts of the window's meters and panels (needs a QGuiApplication); safe to call again.
void registerFonts();

// Reads the system's font configuration on a thread of its own; call it first in main, so that the reading
// overlaps the making of the application object instead of holding up the first text the window lays out.
void warmUpFonts();

// Starts decoding the window's pictures on worker threads; call it right after creating the application
// object (image readers are Qt objects, which must not come before it), so that decoding overlaps the rest
// of start-up.
void preloadPictures();

// The picture ":/pictures/<name>.png"; a null pixmap when it is missing.
QPixmap picture(const QString& name);

// The whole WAVE image ":/sounds/snd<number>.wav"; empty when it is missing.
QByteArray soundImage(int number);

} // namespace zrn
