/*
 * Provides the shared painting helpers the picture generators build on. Font family names start as
 * fixed defaults, and loadFonts replaces them with the names the registered files report, so it
 * must run before any font or emoji helper is used. A picture starts from canvas, is painted
 * through a painter set up by prepare, and is written by save as a non-premultiplied PNG. Text
 * helpers work on QPainterPaths so that the ink box can be measured and centred before
 * outlinedText draws the shadow, the outline and the fill. Emoji glyphs are rendered once at the
 * font's bitmap size, cropped to their ink, cached and then scaled for each request.
 */
#include "paint_kit.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>

namespace paintkit {

namespace {

// The families the font helpers use. The defaults stay in place until loadFonts overwrites them
// with the names the registered files report.
struct Families {
    QString comic = "Comic Neue";
    QString sans = "Liberation Sans";
    QString serif = "Liberation Serif";
    QString emoji = "Noto Color Emoji";
};

// A function-local static, so every helper shares one instance, built on first use.
Families& families() {
    static Families f;
    return f;
}

// When the file cannot be loaded, addApplicationFont returns -1, the family list comes back empty
// and the fallback name is kept.
QString addFont(const QString& file, const QString& fallback) {
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    return names.isEmpty() ? fallback : names.first();
}

QFont boldFont(const QString& family, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(true);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The emoji font carries bitmaps of one strip size; drawing at that size and scaling keeps them sharp.
constexpr int emojiStrike = 109;

QImage renderGlyph(const QString& glyph) {
    // The canvas is twice the strike size so the glyph fits wherever its ink sits. The painter
    // lives in a block so that it ends before the pixels are read.
    QImage raw = canvas(emojiStrike * 2, emojiStrike * 2);
    {
        QPainter p(&raw);
        prepare(p);
        QFont f(families().emoji);
        f.setPixelSize(emojiStrike);
        p.setFont(f);
        p.drawText(raw.rect(), Qt::AlignCenter, glyph);
    }
    // Looks for the box of pixels with alpha 8 or more, which ignores the faint antialiasing
    // fringe. Left and top start at the image size and right and bottom at -1, so the first hit
    // sets all four.
    int left = raw.width(), top = raw.height(), right = -1, bottom = -1;
    for (int y = 0; y < raw.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(raw.constScanLine(y));
        for (int x = 0; x < raw.width(); ++x) {
            if (qAlpha(line[x]) < 8) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // No pixel passed, for example when the font lacks the glyph, so the uncropped canvas is
    // returned.
    if (right < 0) return raw;
    // A QRect built from two points includes both corners, so ink from x 10 to x 20 gives a width
    // of 11.
    return raw.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

} // namespace

void loadFonts() {
    Families& f = families();
    f.comic = addFont("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", f.comic);
    // The regular faces are registered too, but their family names are discarded; sans and serif
    // take the name the bold file reports.
    addFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", f.sans);
    f.sans = addFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", f.sans);
    addFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", f.serif);
    f.serif = addFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", f.serif);
    f.emoji = addFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", f.emoji);
}

QFont comicFont(int pixelSize) {
    return boldFont(families().comic, pixelSize);
}
QFont sansFont(int pixelSize) {
    return boldFont(families().sans, pixelSize);
}
QFont serifFont(int pixelSize) {
    return boldFont(families().serif, pixelSize);
}

QImage canvas(int width, int height, const QColor& fill) {
    // The premultiplied format is the one QPainter draws on fastest. Callers that need the colour
    // as stored convert back.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

bool save(const QImage& image, const QString& dir, const QString& name) {
    // mkpath also succeeds when the folder already exists. ".png" is appended to the name, and the
    // image is converted to plain ARGB32 before it is written.
    return QDir().mkpath(dir) &&
           image.convertToFormat(QImage::Format_ARGB32).save(QDir(dir).filePath(name + ".png"), "PNG");
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Per-channel linear blend, rounded. t 0 gives a and t 1 gives b; mixing 0 and 255 at 0.5
    // gives qRound(127.5) = 128.
    const auto channel = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

void avoidColour(QImage& image, QRgb colour, QRgb replacement) {
    // The conversion makes the compared values unpremultiplied. qRgb carries alpha 255, so only
    // opaque pixels of exactly that colour are replaced and transparent ones never match.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == colour) line[x] = replacement;
    }
}

QPainterPath centredText(const QString& text, const QFont& font, const QRectF& box) {
    QPainterPath path;
    // addText places the baseline at y 0. The ink box, not the font's line box, is then moved onto
    // the box centre, so ascent and descent do not shift the text.
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    path.translate(box.center() - ink.center());
    return path;
}

void outlinedText(QPainter& p, const QPainterPath& text, const QBrush& fill, const QColor& outline,
                  qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // The shadow offset is 0.8 of the width but at least 1 px: width 1.5 gives 1.2 and width 1.0
    // gives 1.0.
    const qreal shadowShift = std::max(1.0, width * 0.8);
    // Both strokes are twice the width because a pen is centred on the path. The fill drawn last
    // covers the inner half, which leaves width pixels of outline outside the letters.
    p.setPen(QPen(QColor(0, 0, 0, 110), width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text.translated(shadowShift, shadowShift));
    p.setPen(QPen(outline, width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
    p.restore();
}

void glossyBody(QPainter& p, const QRectF& r, qreal radius, const QColor& base, const QColor& rim,
                qreal rimWidth) {
    p.save();
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, base.lighter(150));
    body.setColorAt(0.45, base);
    body.setColorAt(1, base.darker(190));
    p.setPen(QPen(rim, rimWidth));
    p.setBrush(body);
    // Insetting by half the rim keeps the whole stroke inside r.
    const qreal inset = rimWidth / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);

    // The gloss: a white sheet over the upper half that fades downwards.
    const QRectF sheen = r.adjusted(rimWidth + 1.5, rimWidth + 1, -rimWidth - 1.5, -r.height() * 0.5);
    QLinearGradient gloss(sheen.topLeft(), sheen.bottomLeft());
    gloss.setColorAt(0, QColor(255, 255, 255, 200));
    gloss.setColorAt(1, QColor(255, 255, 255, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The sheen's corners shrink by the rim width to follow the inner curve, with 1 as the floor.
    const qreal sheenRadius = std::max(1.0, radius - rimWidth);
    p.drawRoundedRect(sheen, sheenRadius, sheenRadius);
    p.restore();
}

void bevel(QPainter& p, const QRectF& r, qreal radius, qreal width, const QColor& light, const QColor& dark) {
    p.save();
    // A diagonal gradient, so the stroke is light at the top-left, dark at the bottom-right and a
    // half mix between them.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, light);
    g.setColorAt(0.5, mix(light, dark, 0.5));
    g.setColorAt(1, dark);
    p.setPen(QPen(QBrush(g), width));
    p.setBrush(Qt::NoBrush);
    const qreal inset = width / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    p.restore();
}

QLinearGradient metal(const QRectF& r, const QColor& light, const QColor& dark) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, light);
    g.setColorAt(0.35, dark);
    g.setColorAt(0.55, light.lighter(110));
    g.setColorAt(1, dark.darker(130));
    return g;
}

void stackedText(QPainter& p, const QRectF& box, const QList<TextLine>& lines, const QFont& base,
                 const QBrush& fill, const QColor& outline, qreal outlineWidth) {
    // Each line takes a share of the box proportional to its size, with the cap height centred in it.
    qreal total = 0;
    // An empty list leaves both loops without work, and nothing is drawn.
    for (const TextLine& line : lines)
        total += line.pixelSize;
    qreal y = box.top();
    for (const TextLine& line : lines) {
        // For example, BET at 11 over a number at 20 in a 36 px box gives a total of 31. BET gets
        // 36 × 11 / 31 ≈ 12.8 px and the number ≈ 23.2 px.
        const qreal h = box.height() * line.pixelSize / total;
        QFont f = base;
        f.setPixelSize(line.pixelSize);
        QPainterPath path;
        path.addText(0, 0, f, line.text);
        const QRectF ink = path.boundingRect();
        const qreal capHeight = QFontMetricsF(f).capHeight();
        // The baseline sits half a cap height below the middle of the line's share, so capitals
        // centre vertically. Horizontally the ink box is centred.
        path.translate(box.center().x() - ink.center().x(), y + h / 2 + capHeight / 2);
        outlinedText(p, path, fill, outline, outlineWidth);
        y += h;
    }
}

QImage emoji(const QString& glyph, int size) {
    // Cached crops are unscaled and keyed by the glyph string, so each glyph is rendered once per
    // process whatever sizes are asked for.
    static QHash<QString, QImage> glyphs;
    auto it = glyphs.find(glyph);
    if (it == glyphs.end()) it = glyphs.insert(glyph, renderGlyph(glyph));
    // The crop keeps its aspect ratio, so a request for 96 with a 120 × 100 crop gives 96 × 80,
    // drawn 8 px down on the transparent square.
    const QImage scaled = it->scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage out = canvas(size, size);
    QPainter p(&out);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return out;
}

} // namespace paintkit
