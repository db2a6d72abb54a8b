// The stand-in fonts (SIL Open Font License) are copied from Debian's font packages and embedded.
#include "assetgen.h"

#include <QDir>
#include <QFile>

namespace assetgen {

bool writeFonts(const QString& dir) {
    static const char* const sources[] = {
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
    };
    QDir out(dir);
    out.mkpath(".");
    for (const char* source : sources) {
        const QString target = out.filePath(QFileInfo(QString::fromLatin1(source)).fileName());
        QFile::remove(target);
        if (!QFile::copy(QString::fromLatin1(source), target)) return false;
    }
    return true;
}

} // namespace assetgen
