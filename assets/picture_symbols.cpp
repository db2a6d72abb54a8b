// The twelve symbols, the five reel pictures built from them and the win highlight of a cell.
#include "paint_kit.h"
#include "picture_parts.h"

#include <QLinearGradient>
#include <QRadialGradient>

using namespace paintkit;

namespace assetgen {

namespace {

// Every symbol picture, and the win highlight, is cell pixels square.
constexpr int cell = 125;

// The soft lit card the ten paying symbols stand on.
void paintCellBackground(QPainter& p) {
    // The light's centre sits up and to the left of the middle; the border at 0.5 puts the 1 px
    // pen on whole pixels.
    QRadialGradient light(QPointF(cell * 0.45, cell * 0.38), cell * 0.75);
    light.setColorAt(0, QColor(255, 255, 252));
    light.setColorAt(0.55, QColor(250, 244, 226));
    light.setColorAt(1, QColor(222, 206, 178));
    p.fillRect(QRectF(0, 0, cell, cell), light);
    p.setPen(QPen(QColor(190, 172, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, cell - 1, cell - 1));
}

// A blurred dark copy of a picture's shape, to lift it from the background.
QImage softShadow(const QImage& shape, int alpha) {
    QImage dark = shape.copy();
    {
        QPainter p(&dark);
        // SourceIn keeps the shape's alpha but replaces its colour, so alpha scales how dark the
        // shadow is.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(dark.rect(), QColor(40, 20, 0, alpha));
    }
    // Shrinking to a fifth and scaling back up with smooth filtering blurs the shape; a 100 px
    // picture passes through 20 px.
    const QImage small = dark.scaled(dark.size() / 5, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(dark.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawLifted(QPainter& p, const QImage& art, const QPointF& at) {
    // The shadow, offset 3 right and 4 down, is drawn first so the art covers it.
    p.drawImage(at + QPointF(3, 4), softShadow(art, 120));
    p.drawImage(at, art);
}

QImage cardLetter(const QString& letter, const QColor& light, const QColor& mid, const QColor& dark) {
    QImage img = canvas(cell, cell);
    QPainter p(&img);
    prepare(p);
    paintCellBackground(p);
    const QPainterPath path = centredText(letter, serifFont(104), QRectF(0, 2, cell, cell));
    QLinearGradient fill(0, 18, 0, 108);
    fill.setColorAt(0, light);
    fill.setColorAt(0.5, mid);
    fill.setColorAt(1, dark);
    // The strokes are centred on the outline and the fill then covers their inner halves, so
    // outside the letter a 2.25 px white rim shows inside a 2.25 px dark rim, with the soft offset
    // stroke beyond.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 20, 0, 90), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(3, 4));
    p.setPen(QPen(dark.darker(220), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    // The gloss on the upper part of the letter.
    p.setClipPath(path);
    QLinearGradient gloss(0, 15, 0, 62);
    gloss.setColorAt(0, QColor(255, 255, 255, 190));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, cell, 62), gloss);
    return img;
}

QString glyph(char32_t code) {
    // fromUcs4 takes a code point, so glyphs above U+FFFF become a surrogate pair.
    return QString::fromUcs4(&code, 1);
}

// The black panther: the leopard glyph turned to a near-black coat whose rosettes still show faintly, with a
// blue sheen on its back and a glowing eye.
QImage blackPanther(int size) {
    // Plain ARGB32 lets each pixel's colour be rewritten while its alpha stays unchanged.
    QImage art = emoji(glyph(U'\U0001F406'), size).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < art.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(art.scanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            const QRgb c = line[x];
            const int lum = qGray(c);
            // The grey level is squeezed into a dark band: level 255 gives red and green 8 + 30 =
            // 38 and blue 14 + 45 = 59, and level 0 gives 8, 8, 14.
            line[x] = qRgba(8 + lum * 12 / 100, 8 + lum * 12 / 100, 14 + lum * 18 / 100, qAlpha(c));
        }
    }
    art = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&art);
    prepare(p);
    // SourceAtop paints the sheen only where the panther already has alpha, leaving the
    // transparent rest clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QLinearGradient sheen(0, size * 0.2, 0, size * 0.6);
    sheen.setColorAt(0, QColor(120, 150, 220, 90));
    sheen.setColorAt(1, QColor(120, 150, 220, 0));
    p.fillRect(art.rect(), sheen);
    // The eye sits where the glyph draws it: 15% across and 27% down the glyph's square.
    p.translate(size * 0.155, size * 0.27);
    // Both ellipses are drawn in this turned frame; the pupil is a narrow upright slit inside the
    // wider eye.
    p.rotate(-18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 240, 60));
    p.drawEllipse(QPointF(0, 0), size * 0.04, size * 0.022);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(0, 0), size * 0.008, size * 0.018);
    return art;
}

QImage animal(const QImage& art) {
    QImage img = canvas(cell, cell);
    QPainter p(&img);
    prepare(p);
    paintCellBackground(p);
    // The art is centred in the cell whatever its size.
    drawLifted(p, art, QPointF((cell - art.width()) / 2.0, (cell - art.height()) / 2.0));
    return img;
}

void banner(QPainter& p, const QString& text, const QColor& base) {
    const QRectF r(12, 97, cell - 24, 24);
    glossyBody(p, r, 8, base, QColor(255, 214, 90), 2);
    // Labels longer than four letters, such as SCATTER, get a smaller font to fit the 101 px
    // banner.
    outlinedText(p, centredText(text, sansFont(text.size() > 4 ? 15 : 18), r), QColor(255, 248, 200),
                 QColor(40, 10, 0), 1.6);
}

QImage onSunset(const QImage& art, const QString& label, const QColor& bannerColour) {
    QImage img = sunsetBackdrop(cell, 0.35);
    QPainter p(&img);
    prepare(p);
    // The art sits 6 px from the top rather than centred, leaving the bottom for the banner drawn
    // over it.
    drawLifted(p, art, QPointF((cell - art.width()) / 2.0, 6));
    banner(p, label, bannerColour);
    p.setPen(QPen(QColor(255, 214, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, cell - 2, cell - 2));
    return img;
}

QImage paintSymbol(int symbol) {
    switch (symbol) {
    case J:
        return cardLetter("J", QColor(140, 200, 255), QColor(30, 110, 230), QColor(10, 40, 140));
    case K:
        return cardLetter("K", QColor(255, 150, 140), QColor(225, 30, 30), QColor(120, 0, 10));
    case Q:
        return cardLetter("Q", QColor(255, 246, 170), QColor(240, 180, 20), QColor(150, 85, 0));
    case Zebra:
        return animal(emoji(glyph(U'\U0001F993'), 100));
    case Panda:
        return animal(emoji(glyph(U'\U0001F43C'), 98));
    case Rhino:
        return animal(emoji(glyph(U'\U0001F98F'), 104));
    case Parrot:
        return animal(emoji(glyph(U'\U0001F99C'), 100));
    case Panther:
        return animal(blackPanther(108));
    case Giraffe:
        return animal(emoji(glyph(U'\U0001F992'), 102));
    case Tiger:
        return animal(emoji(glyph(U'\U0001F42F'), 98));
    case Lion:
        return onSunset(emoji(glyph(U'\U0001F981'), 90), "WILD", QColor(200, 20, 30));
    case Elephant:
        return onSunset(emoji(glyph(U'\U0001F418'), 92), "SCATTER", QColor(120, 40, 200));
    default:
        // A number outside 1 to 12 gives a plain white cell.
        return canvas(cell, cell, Qt::white);
    }
}

} // namespace

QImage symbolPicture(int symbol) {
    // Indexed by symbol number, so slot 0 is never used; each symbol is painted once, on first
    // request, and the stored picture is returned after that.
    static QImage cache[Elephant + 1];
    // Numbers out of range are painted afresh on each call and never stored.
    if (symbol < J || symbol > Elephant) return paintSymbol(symbol);
    if (cache[symbol].isNull()) cache[symbol] = paintSymbol(symbol);
    return cache[symbol];
}

QImage sunsetBackdrop(int size, qreal brightness) {
    const qreal s = size;
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    const QColor dusk[] = {QColor(40, 20, 90), QColor(200, 60, 90), QColor(255, 150, 60)};
    const QColor day[] = {QColor(90, 150, 230), QColor(250, 170, 110), QColor(255, 220, 120)};
    QLinearGradient sky(0, 0, 0, s * 0.8);
    // Each sky stop is blended between its dusk and daylight colour by brightness.
    sky.setColorAt(0, mix(dusk[0], day[0], brightness));
    sky.setColorAt(0.55, mix(dusk[1], day[1], brightness));
    sky.setColorAt(1, mix(dusk[2], day[2], brightness));
    p.fillRect(QRectF(0, 0, s, s), sky);

    // The sun sinking on the horizon, with its glow.
    const QPointF sun(s * 0.5, s * 0.74);
    QRadialGradient glow(sun, s * 0.5);
    glow.setColorAt(0, QColor(255, 250, 200, 230));
    glow.setColorAt(0.25, QColor(255, 200, 90, 140));
    glow.setColorAt(1, QColor(255, 160, 60, 0));
    p.fillRect(QRectF(0, 0, s, s), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    p.drawEllipse(sun, s * 0.2, s * 0.2);

    // The savanna: rolling ground, an acacia and a fringe of grass, all in silhouette.
    const QColor shade = mix(QColor(50, 15, 40), QColor(90, 60, 30), brightness);
    // One shade serves the ground, the acacia's trunk and its two canopy ellipses on the right, so
    // they read as a single silhouette.
    p.setBrush(shade);
    QPainterPath ground;
    ground.moveTo(0, s * 0.8);
    ground.cubicTo(s * 0.3, s * 0.74, s * 0.6, s * 0.84, s, s * 0.77);
    ground.lineTo(s, s);
    ground.lineTo(0, s);
    p.drawPath(ground);
    p.drawRect(QRectF(s * 0.84, s * 0.5, s * 0.025, s * 0.3));
    p.drawEllipse(QRectF(s * 0.7, s * 0.44, s * 0.3, s * 0.09));
    p.drawEllipse(QRectF(s * 0.76, s * 0.41, s * 0.2, s * 0.07));
    // The pen width scales with size, giving 1.4 px at the 125 px cell.
    p.setPen(QPen(shade, s / 125.0 * 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 40; ++i) {
        const qreal x = s * i / 39.0;
        const qreal base = s * 0.82;
        // Blade heights run from 5% to 9% of size in steps set by (i × 7) mod 5, and each blade
        // leans by (i mod 3) − 1 times 2% of size; blade 2 is 9% high and leans right.
        const qreal h = s * (0.05 + 0.04 * ((i * 7) % 5) / 4.0);
        p.drawLine(QPointF(x, base), QPointF(x + ((i % 3) - 1) * s * 0.02, base - h));
    }
    return img;
}

bool writeSymbols(const QString& dir) {
    // Files are named with two-digit numbers, symbol_01 to symbol_12, and writing stops at the
    // first failed save.
    for (int s = J; s <= Elephant; ++s)
        if (!save(symbolPicture(s), dir, QString("symbol_%1").arg(s, 2, 10, QChar('0')))) return false;
    return true;
}

bool writeWinHighlight(const QString& dir) {
    // Green stripes over a transparent cell so the symbol shows through, inside a glowing green frame.
    QImage img = canvas(cell, cell);
    QPainter p(&img);
    prepare(p);
    // Stripes 2 px wide every 9 px, at x 9 to 108, twelve in all, leave a margin inside the frame.
    for (int x = 9; x < cell - 8; x += 9)
        p.fillRect(QRectF(x, 7, 2, cell - 14), QColor(60, 255, 90, 130));
    for (int i = 0; i < 7; ++i) {
        // Seven 1 px rings step inward, fading from alpha 255 at the edge to 51 at the innermost.
        p.setPen(QPen(QColor(40, 255, 80, 255 - i * 34), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(i + 0.5, i + 0.5, cell - 1 - 2 * i, cell - 1 - 2 * i));
    }
    p.setPen(QPen(QColor(200, 255, 200), 1));
    p.drawRect(QRectF(1.5, 1.5, cell - 4, cell - 4));
    // The painter is ended before the image is saved.
    p.end();
    return save(img, dir, "imagelist1_21");
}

} // namespace assetgen
