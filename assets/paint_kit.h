#pragma once
// Shared painting helpers of the picture generator: fonts, glossy shapes, outlined text and emoji glyphs,
// so that every picture of the machine keeps one style.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace paintkit {

// Registers the font files the pictures are painted with; call once before any text is painted.
void loadFonts();
QFont comicFont(int pixelSize);
QFont sansFont(int pixelSize);
QFont serifFont(int pixelSize);

// An ARGB picture filled with one colour (transparent by default).
QImage canvas(int width, int height, const QColor& fill = Qt::transparent);
// A painter with antialiasing and smooth scaling switched on.
void prepare(QPainter& p);
bool save(const QImage& image, const QString& dir, const QString& name);

QColor mix(const QColor& a, const QColor& b, qreal t);
// Moves every pixel of exactly one colour to a neighbouring one, to keep a picture list's mask colour out of
// it.
void avoidColour(QImage& image, QRgb colour, QRgb replacement);

// The outline of a text whose ink box is centred in the rectangle.
QPainterPath centredText(const QString& text, const QFont& font, const QRectF& box);
// A text with a drop shadow, a dark outline of the given width and a fill that may be a gradient.
void outlinedText(QPainter& p, const QPainterPath& text, const QBrush& fill, const QColor& outline,
                  qreal width);

// A rounded body with a vertical gradient from the base colour, a rim and a glossy highlight on its upper
// half.
void glossyBody(QPainter& p, const QRectF& r, qreal radius, const QColor& base, const QColor& rim,
                qreal rimWidth);
// A raised bevel around a rectangle: light on top and left, dark on bottom and right.
void bevel(QPainter& p, const QRectF& r, qreal radius, qreal width, const QColor& light, const QColor& dark);
// A vertical metal gradient (chrome or gold) across the rectangle.
QLinearGradient metal(const QRectF& r, const QColor& light, const QColor& dark);

// Stacked lines of text centred in a box; each line has its own pixel size.
struct TextLine {
    QString text;
    int pixelSize;
};
void stackedText(QPainter& p, const QRectF& box, const QList<TextLine>& lines, const QFont& base,
                 const QBrush& fill, const QColor& outline, qreal outlineWidth);

// A colour emoji glyph, scaled smoothly to fit a square of the given size, centred on transparency.
QImage emoji(const QString& glyph, int size);

} // namespace paintkit
