// Builds every picture, sound and font of the machine into one folder and lists them in assets.qrc.
#include "assetgen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Lists every file under the output folder by its path relative to that folder, all under the
// prefix "/". assets.qrc itself is skipped so the list never names itself. The function returns
// false only when assets.qrc cannot be opened.
bool writeResourceList(const QDir& out) {
    QStringList files;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = out.relativeFilePath(it.next());
        if (rel != "assets.qrc") files << rel;
    }
    // Sorting makes the listing independent of the order in which the directory iterator returns
    // files.
    files.sort();
    QFile qrc(out.filePath("assets.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream s(&qrc);
    s << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString& f : files)
        s << "    <file>" << f << "</file>\n";
    s << "  </qresource>\n</RCC>\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The application object comes first because the generators paint text through QFont and
    // QFontDatabase, which need one.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.removeRecursively(); // nothing stale may be embedded
    out.mkpath(".");
    // The && chain stops at the first generator that fails, so later folders are not written. The
    // resource list runs last so that it sees every written file.
    const bool ok = assetgen::writeSounds(out.filePath("sounds")) &&
                    assetgen::writePictures(out.filePath("pictures")) &&
                    assetgen::writeFonts(out.filePath("fonts")) && writeResourceList(out);
    if (!ok) std::fprintf(stderr, "assetgen: could not write the assets\n");
    return ok ? 0 : 1;
}
