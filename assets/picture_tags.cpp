// The payline tags beside the reels: lit in the colour of their line's path, or grey when the line is not
// played.
#include "paint_kit.h"
#include "picture_parts.h"

#include <array>

using namespace paintkit;

namespace assetgen {

namespace {

constexpr int lineCount = 25;

// The colours the win-line display draws each payline's path in (red, green, blue), so a tag matches its
// line.
constexpr std::array<std::array<int, 3>, lineCount> lineColours{{
    {0, 255, 255}, {0, 255, 0},   {255, 192, 192}, {192, 0, 192},   {0, 0, 255},
    {192, 64, 0},  {255, 0, 0},   {192, 192, 255}, {0, 0, 192},     {255, 224, 192},
    {255, 0, 255}, {0, 128, 128}, {192, 192, 0},   {255, 192, 255}, {128, 64, 64},
    {128, 0, 0},   {0, 192, 192}, {255, 128, 0},   {255, 255, 0},   {192, 0, 192},
    {192, 0, 192}, {192, 0, 192}, {192, 0, 192},   {192, 0, 192},   {192, 0, 192},
}};

QImage tag(int line, const QColor& base, const QColor& rim, const QColor& text) {
    QImage img = canvas(45, 25);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, 45, 25), 8, base, rim, 2);
    outlinedText(p, centredText(QString::number(line), sansFont(17), QRectF(0, 0.5, 45, 25)), text,
                 QColor(20, 20, 30), 1.8);
    p.end();
    // Silver is the tag list's mask colour: a pixel that happens to be exactly silver is nudged off it.
    avoidColour(img, qRgb(192, 192, 192), qRgb(193, 192, 192));
    return img;
}

} // namespace

bool writeLineTags(const QString& dir) {
    for (int line = 1; line <= lineCount; ++line) {
        const auto& rgb = lineColours[line - 1];
        const QColor colour(rgb[0], rgb[1], rgb[2]);
        const QImage lit = tag(line, colour, colour.darker(260), Qt::white);
        const QImage unlit = tag(line, QColor(120, 120, 126), QColor(60, 60, 66), QColor(200, 200, 204));
        if (!save(lit, dir, QString("linepics_%1").arg(line, 2, 10, QChar('0'))) ||
            !save(unlit, dir, QString("linepics_%1").arg(line + lineCount, 2, 10, QChar('0'))))
            return false;
    }
    return true;
}

} // namespace assetgen
