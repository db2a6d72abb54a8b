// The gamble's card list: the four aces, a card back, the suit symbols and the peel-off frames of the
// reveal. White is the list's transparent colour, so the faces and the back avoid pure white and the
// frames paint the peeled-away part pure white.
#include "paint_kit.h"
#include "picture_gamble.h"
#include "picture_parts.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>
#include <cmath>

using namespace paintkit;

namespace assetgen {

namespace {

constexpr int kCardW = 103, kCardH = 156, kSymbol = 50;
constexpr QRgb kWhite = 0xFFFFFFFF, kNearWhite = 0xFFFEFEFE;
const QColor gold(255, 210, 70);
const QRectF cardRect(0.5, 0.5, kCardW - 1, kCardH - 1);

QPainterPath cardOutline() {
    QPainterPath path;
    path.addRoundedRect(cardRect, 7, 7);
    return path;
}

QImage face(int suit) {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    prepare(p);
    QLinearGradient paper(0, 0, kCardW, kCardH);
    paper.setColorAt(0, QColor(254, 253, 246));
    paper.setColorAt(1, QColor(236, 232, 218));
    p.setPen(QPen(QColor(110, 100, 80), 1));
    p.setBrush(paper);
    p.drawPath(cardOutline());
    p.setPen(QPen(QColor(200, 170, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cardRect.adjusted(4, 4, -4, -4), 5, 5);

    const QColor ink = isRed(suit) ? QColor(200, 16, 30) : QColor(22, 22, 30);
    // Corner indices, the lower one turned upside down.
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(kCardW, kCardH);
            p.rotate(180);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(centredText("A", serifFont(22), QRectF(6, 7, 18, 20)));
        suitShape(p, suit, QPointF(15, 36), 13);
        p.restore();
    }
    glossySuit(p, suit, QPointF(kCardW / 2.0, kCardH / 2.0 + 2), 62);
    p.end();
    avoidColour(img, kWhite, kNearWhite);
    return img;
}

QImage back() {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(QColor(90, 80, 70), 1));
    p.setBrush(QColor(250, 247, 238));
    p.drawPath(cardOutline());
    const QRectF inner = cardRect.adjusted(6, 6, -6, -6);
    QLinearGradient red(inner.topLeft(), inner.bottomRight());
    red.setColorAt(0, QColor(196, 22, 44));
    red.setColorAt(1, QColor(110, 0, 24));
    p.setPen(QPen(gold, 1.5));
    p.setBrush(red);
    p.drawRoundedRect(inner, 4, 4);
    // A gold lattice of diamonds.
    p.save();
    p.setClipRect(inner.adjusted(2, 2, -2, -2));
    p.setPen(QPen(QColor(255, 200, 80, 150), 1));
    for (int k = -20; k <= 20; ++k) {
        const qreal x = k * 12.0;
        p.drawLine(QPointF(x, 0), QPointF(x + kCardH, kCardH));
        p.drawLine(QPointF(x + kCardH, 0), QPointF(x, kCardH));
    }
    p.restore();
    // A medallion with the tiger in the middle.
    const QPointF c(kCardW / 2.0, kCardH / 2.0);
    QRadialGradient medal(c - QPointF(8, 10), 40);
    medal.setColorAt(0, QColor(255, 246, 190));
    medal.setColorAt(0.6, QColor(240, 180, 40));
    medal.setColorAt(1, QColor(150, 90, 0));
    p.setPen(QPen(QColor(120, 60, 0), 1.5));
    p.setBrush(medal);
    p.drawEllipse(c, 30, 38);
    p.setBrush(QColor(110, 0, 24));
    p.drawEllipse(c, 24, 32);
    const QImage tiger = emoji(QString::fromUcs4(U"\U0001F42F", 1), 40);
    p.drawImage(QPointF(c.x() - 20, c.y() - 20), tiger);
    p.end();
    avoidColour(img, kWhite, kNearWhite);
    return img;
}

QImage symbol(int suit) {
    QImage img = canvas(kSymbol, kSymbol);
    QPainter p(&img);
    prepare(p);
    glossySuit(p, suit, QPointF(kSymbol / 2.0, kSymbol / 2.0 + 1), 42);
    p.end();
    avoidColour(img, kWhite, kNearWhite);
    return img;
}

// The reflection of a point across the fold line {p : p.u = c}, u of unit length.
QPointF reflect(const QPointF& pt, const QPointF& u, qreal c) {
    const qreal d = pt.x() * u.x() + pt.y() * u.y() - c;
    return pt - 2 * d * u;
}

// Peel frame f of 0..14: the back is lifted from the bottom-right corner along the diagonal; the lifted flap
// lies folded over the back, showing its cream underside, and the uncovered part is pure white.
QImage peelFrame(const QImage& backPicture, int f) {
    QImage img = canvas(kCardW, kCardH, Qt::white);
    const qreal length = std::hypot(qreal(kCardW), qreal(kCardH));
    const QPointF u(kCardW / length, kCardH / length);
    const qreal t = f / 14.0 * 0.94;
    const qreal c = length * (1 - t);
    // The half plane p.u <= c as a big polygon: the fold line and a far corner behind it.
    const QPointF along(-u.y(), u.x());
    const QPointF onFold = u * c;
    QPolygonF kept{onFold + along * 400, onFold - along * 400, onFold - along * 400 - u * 400,
                   onFold + along * 400 - u * 400};
    QPainterPath keptPath;
    keptPath.addPolygon(kept);
    QPainterPath card = cardOutline();
    const QPainterPath remaining = card.intersected(keptPath);
    QPainterPath lifted = card.subtracted(keptPath);
    QPolygonF flap;
    for (const QPolygonF& poly : lifted.toFillPolygons())
        for (const QPointF& pt : poly)
            flap << reflect(pt, u, c);

    QPainter p(&img);
    prepare(p);
    p.save();
    p.setClipPath(remaining);
    p.drawImage(0, 0, backPicture);
    if (f > 0) {
        // The flap's shadow on the back.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPolygon(flap.translated(-2.5, -2.5));
    }
    p.restore();
    if (f > 0) {
        QLinearGradient underside(onFold, onFold - u * std::max(8.0, length * t));
        underside.setColorAt(0, QColor(190, 178, 150));
        underside.setColorAt(0.3, QColor(252, 248, 236));
        underside.setColorAt(1, QColor(220, 208, 180));
        p.setPen(QPen(QColor(120, 110, 90), 0.8));
        p.setBrush(underside);
        p.drawPolygon(flap);
    }
    return img;
}

} // namespace

bool isRed(int suit) {
    return suit == 1 || suit == 3;
}

namespace {

// The suits are laid out on a large square and scaled down. A club's three leaves and stem, and a spade's
// blade and stem, are united into one outline: drawn apart, the outline of each piece shows as a seam where
// the pieces overlap. Uniting turns curves into short straight pieces, too short to see once scaled down.
constexpr qreal kLayoutSize = 1000;

QPainterPath oneOutline(const QList<QPainterPath>& pieces) {
    QPainterPath shape;
    for (const QPainterPath& piece : pieces)
        shape = shape.united(piece);
    return shape.simplified();
}

QPainterPath suitLayout(int suit) {
    const qreal s = kLayoutSize;
    QPainterPath path;
    switch (suit) {
    case 1:
        path.moveTo(0, s * 0.45);
        path.cubicTo(-s * 0.95, -s * 0.1, -s * 0.45, -s * 0.8, 0, -s * 0.28);
        path.cubicTo(s * 0.45, -s * 0.8, s * 0.95, -s * 0.1, 0, s * 0.45);
        return path;
    case 2: {
        QPainterPath top, left, right, stem, foot;
        top.addEllipse(QPointF(0, -s * 0.24), s * 0.23, s * 0.23);
        left.addEllipse(QPointF(-s * 0.25, s * 0.08), s * 0.23, s * 0.23);
        right.addEllipse(QPointF(s * 0.25, s * 0.08), s * 0.23, s * 0.23);
        stem.addRect(QRectF(-s * 0.1, -s * 0.1, s * 0.2, s * 0.25));
        foot.addPolygon(QPolygonF{{0, s * 0.05}, {s * 0.18, s * 0.48}, {-s * 0.18, s * 0.48}, {0, s * 0.05}});
        return oneOutline({top, left, right, stem, foot});
    }
    case 3:
        path.moveTo(0, -s * 0.5);
        path.quadTo(s * 0.12, -s * 0.12, s * 0.38, 0);
        path.quadTo(s * 0.12, s * 0.12, 0, s * 0.5);
        path.quadTo(-s * 0.12, s * 0.12, -s * 0.38, 0);
        path.quadTo(-s * 0.12, -s * 0.12, 0, -s * 0.5);
        return path;
    default: {
        QPainterPath blade, foot;
        blade.moveTo(0, -s * 0.5);
        blade.cubicTo(s * 0.95, s * 0.05, s * 0.45, s * 0.62, 0, s * 0.22);
        blade.cubicTo(-s * 0.45, s * 0.62, -s * 0.95, s * 0.05, 0, -s * 0.5);
        foot.addPolygon(QPolygonF{{0, s * 0.08}, {s * 0.2, s * 0.5}, {-s * 0.2, s * 0.5}, {0, s * 0.08}});
        return oneOutline({blade, foot});
    }
    }
}

QPainterPath suitPath(int suit, const QPointF& c, qreal s) {
    QTransform place;
    place.translate(c.x(), c.y());
    place.scale(s / kLayoutSize, s / kLayoutSize);
    return place.map(suitLayout(suit));
}

} // namespace

void suitShape(QPainter& p, int suit, const QPointF& c, qreal s) {
    p.drawPath(suitPath(suit, c, s));
}

void glossySuit(QPainter& p, int suit, const QPointF& c, qreal s) {
    p.save();
    const bool red = isRed(suit);
    QLinearGradient fill(c - QPointF(0, s / 2), c + QPointF(0, s / 2));
    fill.setColorAt(0, red ? QColor(255, 90, 90) : QColor(110, 110, 128));
    fill.setColorAt(0.5, red ? QColor(214, 18, 32) : QColor(36, 36, 46));
    fill.setColorAt(1, red ? QColor(120, 0, 12) : QColor(6, 6, 10));
    p.setPen(QPen(red ? QColor(90, 0, 0) : QColor(0, 0, 0), std::max(1.0, s / 40)));
    p.setBrush(fill);
    suitShape(p, suit, c, s);
    // The gloss: a soft light on the upper left, inside the shape.
    p.setClipPath(suitPath(suit, c, s));
    const QPointF light = c + QPointF(-s * 0.2, -s * 0.25);
    QRadialGradient shine(light, s * 0.4);
    shine.setColorAt(0, QColor(255, 255, 240, 150));
    shine.setColorAt(1, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(light, s * 0.4, s * 0.4);
    p.restore();
}

bool writeCards(const QString& dir) {
    const QImage cardBack = back();
    const auto name = [](int k) { return QString("cards_%1").arg(k, 2, 10, QChar('0')); };
    bool ok = true;
    for (int suit = 1; suit <= 4; ++suit) {
        ok = ok && save(face(suit), dir, name(suit));
        ok = ok && save(symbol(suit), dir, name(5 + suit));
    }
    ok = ok && save(cardBack, dir, name(5));
    for (int f = 0; f <= 14; ++f)
        ok = ok && save(peelFrame(cardBack, f), dir, name(10 + f));
    return ok && writeGamblePanel(dir);
}

} // namespace assetgen
