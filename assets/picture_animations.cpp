// The cell animations: the elephant raising its trunk over a scatter, the roaring lion over a wild, and the
// shimmering multiplier badges drawn over the lion in free spins.
#include "paint_kit.h"
#include "picture_parts.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>

using namespace paintkit;

namespace assetgen {

namespace {

constexpr int cell = 125;
constexpr int frames = 20;

QString listName(int list, int picture) {
    return QString("imagelist%1_%2").arg(list).arg(picture, 2, 10, QChar('0'));
}

QPointF lerp(const QPointF& a, const QPointF& b, qreal t) {
    return a + (b - a) * t;
}

// The trunk from the chin: hanging down at raise 0, curled up above the head at raise 1.
void trunk(QPainter& p, qreal raise, const QColor& skin, const QColor& edge) {
    const QPointF root(26, 58);
    QPainterPath path(root);
    path.cubicTo(lerp(QPointF(18, 70), QPointF(14, 50), raise), lerp(QPointF(14, 86), QPointF(4, 34), raise),
                 lerp(QPointF(20, 100), QPointF(14, 22), raise));
    p.setPen(Qt::NoPen);
    for (int pass = 0; pass < 2; ++pass) {
        p.setBrush(pass == 0 ? edge : skin);
        for (int i = 0; i <= 48; ++i) {
            const qreal t = i / 48.0;
            const qreal r = 7.5 - 3.8 * t - pass * 1.2;
            p.drawEllipse(path.pointAtPercent(t), r, r);
        }
    }
    // The tip turns outwards, more so as the trunk rises.
    const QPointF tip = path.pointAtPercent(1);
    p.setBrush(edge);
    p.drawEllipse(tip + QPointF(3 * raise - 1, 1 - 2 * raise), 4.2, 3.4);
    p.setBrush(skin.lighter(115));
    p.drawEllipse(tip + QPointF(3 * raise - 1, 1 - 2 * raise), 3, 2.3);
}

// A grey cartoon elephant facing left, in the flat style of the symbol glyphs.
void elephant(QPainter& p, qreal raise) {
    const QColor skin(176, 180, 188);
    const QColor shade(140, 144, 154);
    const QColor edge(92, 94, 104);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 10, 20, 70));
    p.drawEllipse(QPointF(70, 110), 42, 6);
    // Far legs, body, tail, near legs.
    p.setPen(QPen(edge, 1.6));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(58, 78, 12, 30), 4, 4);
    p.drawRoundedRect(QRectF(96, 76, 12, 30), 4, 4);
    QLinearGradient body(0, 44, 0, 96);
    body.setColorAt(0, skin.lighter(112));
    body.setColorAt(1, shade);
    p.setBrush(body);
    p.drawEllipse(QRectF(38, 44, 76, 50));
    p.setPen(QPen(edge, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(112, 62), QPointF(118, 80));
    p.setPen(QPen(edge, 1.6));
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(44, 80, 13, 30), 4, 4);
    p.drawRoundedRect(QRectF(82, 80, 13, 30), 4, 4);
    // Head, ear, trunk, tusk, eye.
    p.setBrush(skin);
    p.drawEllipse(QPointF(38, 50), 20, 20);
    trunk(p, raise, skin, edge);
    QPainterPath ear(QPointF(48, 34));
    ear.cubicTo(QPointF(74, 26), QPointF(78, 62), QPointF(62, 76));
    ear.cubicTo(QPointF(54, 80), QPointF(46, 70), QPointF(48, 34));
    p.setPen(QPen(edge, 1.6));
    p.setBrush(shade);
    p.drawPath(ear);
    p.setPen(QPen(QColor(245, 238, 215), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 64), QPointF(19, 68 - 6 * raise));
    if (raise > 0.5) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 80, 100));
        p.drawEllipse(QPointF(34, 66), 3.5 * raise, 2.6 * raise);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 30));
    p.drawEllipse(QPointF(31, 45), 2.6, 3);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(31.8, 44), 0.9, 0.9);
    p.restore();
}

// The frame round an animation picture.
void border(QPainter& p, const QColor& colour, qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width));
    p.drawRect(QRectF(width / 2, width / 2, cell - width, cell - width));
    p.setPen(QPen(colour.lighter(150), 1));
    p.drawRect(QRectF(width - 0.5, width - 0.5, cell - 2 * width + 1, cell - 2 * width + 1));
    p.restore();
}

QImage scatterFrame(int picture) {
    const qreal t = (picture - 1) / qreal(frames - 1);
    QImage img = sunsetBackdrop(cell, 0.15 + 0.85 * t);
    QPainter p(&img);
    prepare(p);
    elephant(p, t);
    border(p, QColor::fromHsv((picture * 37) % 360, 230, 240), 4);
    p.end();
    // Black is the list's mask colour.
    avoidColour(img, qRgb(0, 0, 0), qRgb(8, 8, 8));
    return img;
}

// How far the lion's mouth stands open in each of the twenty pictures: a roar over pictures 4 to 9.
constexpr std::array<qreal, frames> roar{0, 0, 0, 0.35, 0.7, 1, 1, 0.65, 0.3, 0,
                                         0, 0, 0, 0,    0,   0, 0, 0,    0,   0};

void tallGrass(QPainter& p, int picture) {
    p.save();
    for (int layer = 0; layer < 2; ++layer) {
        const QColor blade = layer == 0 ? QColor(150, 110, 40) : QColor(90, 70, 20);
        p.setPen(QPen(blade, 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 30; ++i) {
            const qreal x = 4 + i * 4.1 + layer * 2;
            const qreal h = 18 + ((i * 13 + layer * 5) % 7) * 3.2;
            const qreal sway = std::sin(picture * 0.6 + i) * 3;
            QPainterPath path(QPointF(x, cell));
            path.quadTo(QPointF(x, cell - h * 0.6), QPointF(x + sway + ((i % 2) ? 4 : -4), cell - h));
            p.drawPath(path);
        }
    }
    p.restore();
}

// An open jaw hanging from the given point under the nose.
void openMouth(QPainter& p, const QPointF& underNose, qreal open) {
    if (open <= 0) return;
    p.save();
    const qreal rx = 8 + 4 * open;
    const qreal ry = 2 + 9 * open;
    const QPointF centre = underNose + QPointF(0, ry);
    p.setPen(QPen(QColor(70, 30, 20), 1.5));
    p.setBrush(QColor(110, 20, 30));
    p.drawEllipse(centre, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 110, 130));
    p.drawEllipse(centre + QPointF(0, ry * 0.5), rx * 0.6, ry * 0.4);
    // Fangs above and below.
    p.setBrush(QColor(250, 248, 235));
    for (const int side : {-1, 1}) {
        const QPointF top = centre + QPointF(side * rx * 0.55, -ry * 0.85);
        p.drawPolygon(
            QPolygonF{top + QPointF(-2.2, 0), top + QPointF(2.2, 0), top + QPointF(0, 3 + 3 * open)});
        const QPointF bottom = centre + QPointF(side * rx * 0.5, ry * 0.85);
        p.drawPolygon(QPolygonF{bottom + QPointF(-1.8, 0), bottom + QPointF(1.8, 0),
                                bottom + QPointF(0, -2 - 2 * open)});
    }
    p.restore();
}

QImage lionFrame(int picture) {
    const qreal t = (picture - 1) / qreal(frames - 1);
    const qreal open = roar[picture - 1];
    QImage img = sunsetBackdrop(cell, 0.1 + 0.8 * t);
    QPainter p(&img);
    prepare(p);
    // The head swells a little as it roars.
    const int size = qRound(96 + 8 * open);
    const QImage head = emoji(QString::fromUcs4(U"\U0001F981", 1), size);
    const QPointF at((cell - size) / 2.0, 8 - 4 * open);
    p.drawImage(at, head);
    // The glyph's nose ends at 50% across and 65% down its square.
    openMouth(p, at + QPointF(size * 0.5, size * 0.655), open);
    tallGrass(p, picture);
    border(p, QColor(240, 130, 20), 5);
    p.end();
    // White is the list's mask colour.
    avoidColour(img, qRgb(255, 255, 255), qRgb(254, 254, 254));
    return img;
}

struct BadgeStyle {
    QString text;
    QList<QColor> colours;
    bool across;
};

// The multiplier's letters, with the shading moved and the letters waved by the picture's phase 0 to 3.
QImage badge(const BadgeStyle& style, int phase) {
    QImage img = canvas(cell, cell);
    QPainter p(&img);
    prepare(p);
    const QFont font = sansFont(style.text.size() > 2 ? 50 : 60);
    const QRectF box(4, 52, cell - 8, 66);
    // Lay the letters out as one word, then wave each one up or down.
    QPainterPath word = centredText(style.text, font, box);
    const QFontMetricsF metrics(font);
    const qreal left = word.boundingRect().left() - metrics.leftBearing(style.text.at(0));
    QPainterPath waved;
    qreal x = left;
    for (int i = 0; i < style.text.size(); ++i) {
        QPainterPath glyph;
        const qreal lift = 3.5 * std::sin((phase + i * 1.3) * M_PI / 2);
        glyph.addText(x, word.boundingRect().bottom() + lift, font, style.text.mid(i, 1));
        waved.addPath(glyph);
        x += metrics.horizontalAdvance(style.text.at(i));
    }
    const QRectF ink = waved.boundingRect();
    // The shading slides along the letters by a quarter of their length per picture and reflects at its ends.
    const qreal shift = phase / 4.0;
    QLinearGradient fill =
        style.across
            ? QLinearGradient(ink.left() - shift * ink.width(), 0, ink.right() - shift * ink.width(), 0)
            : QLinearGradient(0, ink.top() - shift * ink.height(), 0, ink.bottom() - shift * ink.height());
    fill.setSpread(QGradient::ReflectSpread);
    const qsizetype n = style.colours.size();
    for (qsizetype i = 0; i < n; ++i)
        fill.setColorAt(qreal(i) / qreal(n - 1), style.colours[i]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 12, 40), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(waved);
    p.setPen(QPen(QColor(250, 250, 246), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(waved);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(waved);
    // A gloss on the upper half of the letters that slides with the phase.
    p.setClipPath(waved);
    QLinearGradient gloss(0, ink.top(), 0, ink.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 150 - phase * 25));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(ink.left(), ink.top(), ink.width(), ink.height() / 2), gloss);
    p.end();
    // White is the list's mask colour: the background is left transparent and no letter pixel is pure white.
    avoidColour(img, qRgb(255, 255, 255), qRgb(254, 254, 254));
    return img;
}

} // namespace

bool writeScatterFrames(const QString& dir) {
    for (int picture = 1; picture <= frames; ++picture)
        if (!save(scatterFrame(picture), dir, listName(1, picture))) return false;
    return true;
}

bool writeLionFrames(const QString& dir) {
    for (int picture = 1; picture <= frames; ++picture)
        if (!save(lionFrame(picture), dir, listName(2, picture))) return false;
    return true;
}

bool writeBadges(const QString& dir) {
    const QList<BadgeStyle> styles{
        {"X2", {QColor(250, 252, 255), QColor(160, 205, 255), QColor(225, 240, 255)}, false},
        {"X3", {QColor(70, 230, 90), QColor(40, 170, 170), QColor(30, 100, 235)}, false},
        {"X5",
         {QColor(20, 30, 150), QColor(230, 30, 40), QColor(250, 150, 20), QColor(250, 230, 40),
          QColor(40, 200, 70), QColor(40, 120, 240)},
         true},
        {"X10", {QColor(255, 240, 60), QColor(255, 150, 20), QColor(225, 30, 20)}, false},
    };
    int picture = 21;
    for (const BadgeStyle& style : styles)
        for (int phase = 0; phase < 4; ++phase)
            if (!save(badge(style, phase), dir, listName(2, picture++))) return false;
    return true;
}

} // namespace assetgen
