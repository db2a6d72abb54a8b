// The cabinet behind the reels and meters, the front-panel console and the titles of the third meter.
#include "paint_kit.h"
#include "picture_parts.h"
#include "shell/window_layout.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <array>
#include <cmath>

using namespace paintkit;

namespace assetgen {

namespace {

// lavender is the glaze's middle gradient stop; chromeLight and chromeDark are the two ends of
// every chrome gradient in this file, both in the metal() calls and in chromeRim.
const QColor lavender(190, 170, 230);
const QColor chromeLight(245, 245, 255);
const QColor chromeDark(120, 110, 150);

// Hairline cracks over a glaze: each a short random walk that sometimes forks.
void crackle(QPainter& p, const QRectF& area, int count, quint32 seed, const QColor& crack) {
    // A seeded generator gives the same cracks for the same seed on each run. lavenderGlaze passes
    // seed + 1 here so the cracks do not follow the same number sequence as its mottle.
    QRandomGenerator rng(seed);
    p.save();
    // The clip stops walks that wander past the area from marking outside it.
    p.setClipRect(area);
    p.setBrush(Qt::NoBrush);
    const QColor glint(255, 255, 255, 70);
    for (int i = 0; i < count; ++i) {
        QPointF at(area.left() + rng.bounded(area.width()), area.top() + rng.bounded(area.height()));
        qreal angle = rng.bounded(2 * M_PI);
        // A walk has 4 to 11 steps. Each step turns by up to ±0.7 radians and moves 5 to just
        // under 19 units.
        const int steps = 4 + rng.bounded(8);
        QPainterPath path(at);
        for (int s = 0; s < steps; ++s) {
            angle += rng.bounded(1.4) - 0.7;
            at += QPointF(std::cos(angle), std::sin(angle)) * (5 + rng.bounded(14.0));
            path.lineTo(at);
            // About one step in five forks. The branch goes off 1.1 radians to one side, and
            // moveTo returns the pen to the fork point so the main walk carries on from there and
            // not from the branch tip.
            if (rng.bounded(5) == 0) {
                const qreal fork = angle + (rng.bounded(2) ? 1.1 : -1.1);
                path.lineTo(at + QPointF(std::cos(fork), std::sin(fork)) * (4 + rng.bounded(10.0)));
                path.moveTo(at);
            }
        }
        // The pale glint is drawn first, shifted 0.8 right and down, so the dark crack drawn over
        // it keeps a light edge on its lower right.
        p.setPen(QPen(glint, 1.2));
        p.drawPath(path.translated(0.8, 0.8));
        p.setPen(QPen(crack, 0.9));
        p.drawPath(path);
    }
    p.restore();
}

// Soft light and dark patches so the glaze does not look flat.
void mottle(QPainter& p, const QRectF& area, int count, quint32 seed) {
    QRandomGenerator rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(area.left() + rng.bounded(area.width()), area.top() + rng.bounded(area.height()));
        // Patch radii run from 20 to just under 80, and about half the patches are light.
        const qreal r = 20 + rng.bounded(60.0);
        const bool light = rng.bounded(2) == 0;
        QRadialGradient g(c, r);
        g.setColorAt(0, light ? QColor(255, 255, 255, 40) : QColor(70, 40, 120, 35));
        // The transparent outer stop fades each patch to nothing at its radius, so patches blend
        // without edges.
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    p.restore();
}

void lavenderGlaze(QPainter& p, const QRectF& area, quint32 seed) {
    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0, QColor(212, 196, 245));
    base.setColorAt(0.5, lavender);
    base.setColorAt(1, QColor(160, 135, 210));
    p.fillRect(area, base);
    mottle(p, area, 90, seed);
    // The crack count scales with area at one per 900 square units. For the 800 × 594 cabinet that
    // is 475200 / 900 = 528 cracks.
    crackle(p, area, int(area.width() * area.height() / 900), seed + 1, QColor(100, 70, 150, 150));
}

struct Wings {
    QColor inner;
    QColor outer;
};

// A butterfly seen from above, body along the local y axis, centred on the origin, about 1 unit across.
void butterfly(QPainter& p, const QPointF& centre, qreal size, qreal degrees, const Wings& wings) {
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    // The wing and body coordinates below are laid out on a 100-unit grid, so the scale makes size
    // the drawn size in the caller's units.
    p.scale(size / 100.0, size / 100.0);
    const QPen edge(QColor(40, 20, 50), 2.5);
    // side mirrors every wing, spot and feeler across the body axis: -1 draws the left half, 1 the
    // right.
    for (int side : {-1, 1}) {
        QPainterPath upper;
        upper.moveTo(0, -4);
        upper.cubicTo(side * 25, -50, side * 58, -48, side * 50, -14);
        upper.cubicTo(side * 46, 0, side * 20, 4, 0, 2);
        QPainterPath lower;
        lower.moveTo(0, 2);
        lower.cubicTo(side * 38, 4, side * 44, 32, side * 26, 38);
        lower.cubicTo(side * 12, 42, side * 4, 22, 0, 8);
        // The lower wing is drawn before the upper one so the upper wing overlaps it.
        for (const QPainterPath& wing : {lower, upper}) {
            // The gradient is centred on the body, so each wing runs from the inner colour near
            // the body to the outer colour at the tips, darkened at radius 55.
            QRadialGradient fill(QPointF(0, 0), 55);
            fill.setColorAt(0.1, wings.inner);
            fill.setColorAt(0.75, wings.outer);
            fill.setColorAt(1, wings.outer.darker(170));
            p.setPen(edge);
            p.setBrush(fill);
            p.drawPath(wing);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(side * 42, -26), 5, 5);
        p.drawEllipse(QPointF(side * 30, -38), 3.5, 3.5);
        p.drawEllipse(QPointF(side * 26, 30), 3.5, 3.5);
        p.setPen(QPen(QColor(40, 20, 50), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath feeler(QPointF(side * 2, -16));
        feeler.quadTo(side * 6, -34, side * 16, -40);
        p.drawPath(feeler);
        p.setBrush(QColor(40, 20, 50));
        p.drawEllipse(QPointF(side * 16, -40), 2.5, 2.5);
    }
    // The body is painted after both sides so it covers the roots of the wings and feelers.
    QLinearGradient body(-5, 0, 5, 0);
    body.setColorAt(0, QColor(30, 20, 40));
    body.setColorAt(0.5, QColor(110, 90, 80));
    body.setColorAt(1, QColor(30, 20, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QRectF(-4.5, -18, 9, 46));
    p.drawEllipse(QPointF(0, -18), 5.5, 5.5);
    p.restore();
}

// A lizard seen from above, head along the local +x axis; length is nose to tail tip.
void lizard(QPainter& p, const QPointF& centre, qreal length, qreal degrees, const QColor& skin,
            qreal tailBend) {
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    // As with the butterfly, the parts below are laid out on a 120-unit grid and scaled to length.
    p.scale(length / 120.0, length / 120.0);
    const QColor outline = skin.darker(250);
    // Legs first, so the body covers their roots.
    p.setPen(QPen(outline, 6.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const std::array<std::array<QPointF, 3>, 4> legs{{
        {QPointF(24, -5), QPointF(32, -16), QPointF(40, -19)},
        {QPointF(24, 5), QPointF(30, 16), QPointF(22, 22)},
        {QPointF(-6, -5), QPointF(-12, -17), QPointF(-4, -24)},
        {QPointF(-6, 5), QPointF(-2, 17), QPointF(-14, 21)},
    }};
    // Each leg is stroked twice, first with the thick dark pen and then with the thinner skin pen.
    // This leaves a (6.5 − 3.5) / 2 = 1.5 unit outline on each side.
    for (int pass = 0; pass < 2; ++pass) {
        p.setPen(pass == 0 ? QPen(outline, 6.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                           : QPen(skin, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto& leg : legs) {
            QPainterPath path(leg[0]);
            path.lineTo(leg[1]);
            path.lineTo(leg[2]);
            p.drawPath(path);
            // Three toes fan out at -0.6, 0 and +0.6 radians around the direction of the leg's
            // last segment, each 35% of that segment's length. For the first leg the segment is
            // (8, -3), about 8.54 long, so each toe is about 3 units.
            for (int toe = -1; toe <= 1; ++toe) {
                const QPointF dir = leg[2] - leg[1];
                const qreal len = std::hypot(dir.x(), dir.y());
                const qreal a = std::atan2(dir.y(), dir.x()) + toe * 0.6;
                p.drawLine(leg[2], leg[2] + QPointF(std::cos(a), std::sin(a)) * (len * 0.35));
            }
        }
    }
    // The tail: a tapering chain of discs along a curve.
    QPainterPath spine(QPointF(-10, 0));
    // The sign of tailBend picks the side the tail curves to; decorate uses 1 for one lizard and
    // -1 for the other.
    spine.cubicTo(-35, tailBend * 8, -55, tailBend * 22, -78, tailBend * 10);
    for (int pass = 0; pass < 2; ++pass) {
        p.setPen(Qt::NoPen);
        p.setBrush(pass == 0 ? outline : skin);
        for (int i = 0; i <= 40; ++i) {
            const qreal t = i / 40.0;
            // On the outline pass the tail radius shrinks from 8.5 at the root to 1 at the tip.
            // The skin pass is 1.2 smaller, so at t = 1 its radius is -0.2, and the r > 0 check
            // skips that disc.
            const qreal r = 7.5 * (1 - t) + 1.0 - (pass == 0 ? 0 : 1.2);
            if (r > 0) p.drawEllipse(spine.pointAtPercent(t), r, r);
        }
    }
    QLinearGradient back(0, -10, 0, 10);
    back.setColorAt(0, skin.lighter(140));
    back.setColorAt(0.5, skin);
    back.setColorAt(1, skin.darker(140));
    p.setPen(QPen(outline, 1.8));
    p.setBrush(back);
    // The body and head go on after the legs and tail so they cover where those join.
    p.drawEllipse(QRectF(-16, -9, 48, 18));
    p.drawEllipse(QRectF(28, -8, 22, 16));
    // Spots along the back and the eyes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 90, 220));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(-8 + i * 10, (i % 2) ? 3 : -3), 2.4, 2.4);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(42, -5.5), 2.6, 2.6);
    p.drawEllipse(QPointF(42, 5.5), 2.6, 2.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(42.8, -6.2), 0.9, 0.9);
    p.drawEllipse(QPointF(42.8, 4.8), 0.9, 0.9);
    p.restore();
}

// A black glass window with a chrome rim, as the meters stand in.
void meterWindow(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 90, 120));
    // The translucent copy offset by (2, 3) is painted before the rim so it shows only as a shadow
    // below and to the right.
    p.drawRoundedRect(r.translated(2, 3), 11, 11);
    p.setBrush(metal(r, chromeLight, chromeDark));
    p.drawRoundedRect(r, 11, 11);
    // Pure black glass, so the labels and title pictures laid on it show no edges; only a thin reflection
    // runs along its top.
    const QRectF glass = r.adjusted(3, 3, -3, -3);
    p.setBrush(Qt::black);
    p.drawRoundedRect(glass, 8, 8);
    QLinearGradient shine(glass.topLeft(), glass.topLeft() + QPointF(0, 4));
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    // The shine is a strip 4 units high along the top of the glass, inset 6 units at each side.
    p.drawRoundedRect(glass.adjusted(6, 0.5, -6, -glass.height() + 4), 3, 3);
    p.restore();
}

// addText places the text's baseline at y = 0, so the text rises above 0. The translate moves the
// path's actual top-left onto topLeft, and the gold gradient covers the first 12 units below it.
void meterTitle(QPainter& p, const QString& text, const QPointF& topLeft) {
    QPainterPath path;
    const QFont f = comicFont(15);
    path.addText(0, 0, f, text);
    path.translate(topLeft - path.boundingRect().topLeft());
    QLinearGradient gold(0, topLeft.y(), 0, topLeft.y() + 12);
    gold.setColorAt(0, QColor(255, 245, 170));
    gold.setColorAt(1, QColor(230, 160, 20));
    outlinedText(p, path, gold, QColor(70, 30, 0), 1.2);
}

// The dark-blue bed behind one reel window, with a bevelled chrome rim.
void reelBed(QPainter& p, const QRectF& window) {
    // The bed sits 4 units outside the window on every side and the blue is inset 3 from that, so
    // 1 unit of blue shows around the window.
    const QRectF bed = window.adjusted(-4, -4, 4, 4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 70, 110));
    p.drawRoundedRect(bed.translated(2, 3), 6, 6);
    p.setBrush(metal(bed, chromeLight, chromeDark));
    p.drawRoundedRect(bed, 6, 6);
    const QRectF inner = bed.adjusted(3, 3, -3, -3);
    QLinearGradient blue(inner.topLeft(), inner.topRight());
    blue.setColorAt(0, QColor(8, 20, 70));
    blue.setColorAt(0.5, QColor(24, 52, 140));
    blue.setColorAt(1, QColor(8, 20, 70));
    p.setBrush(blue);
    p.drawRect(inner);
    p.restore();
}

// A translucent purple strip with a bevel; paintCabinet puts one down each side of the reel beds.
void tagStrip(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 100, 80));
    p.drawRoundedRect(r, 8, 8);
    bevel(p, r, 8, 1.5, QColor(70, 40, 110, 120), QColor(255, 255, 255, 110));
    p.restore();
}

// A chrome band round the edge of a picture.
void chromeRim(QPainter& p, const QRectF& r, qreal width, qreal radius) {
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, chromeLight);
    g.setColorAt(0.3, chromeDark);
    g.setColorAt(0.5, chromeLight);
    g.setColorAt(0.8, chromeDark);
    g.setColorAt(1, chromeLight);
    p.setPen(QPen(QBrush(g), width));
    p.setBrush(Qt::NoBrush);
    // A stroke is centred on the path, so insetting by half the pen width keeps the whole band
    // inside r.
    const qreal inset = width / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    p.restore();
}

const Wings blueWings{QColor(120, 220, 255), QColor(20, 70, 200)};
const Wings orangeWings{QColor(255, 230, 90), QColor(230, 90, 10)};
const Wings pinkWings{QColor(255, 200, 240), QColor(210, 40, 150)};
const Wings greenWings{QColor(210, 255, 140), QColor(30, 150, 60)};

// The positions are in cabinet pixels. Painted last, the creatures lie over the meter rims and the
// glaze.
void decorate(QPainter& p) {
    butterfly(p, QPointF(30, 33), 44, -18, orangeWings);
    butterfly(p, QPointF(310, 32), 36, 14, blueWings);
    butterfly(p, QPointF(573, 48), 22, 28, greenWings);
    butterfly(p, QPointF(784, 22), 28, 20, pinkWings);
    lizard(p, QPointF(752, 44), 70, 172, QColor(60, 180, 70), 1);
    lizard(p, QPointF(573, 15), 40, -10, QColor(40, 150, 160), -1);
}

// A row of little lamps, as on the console's lower edge.
void lampRow(QPainter& p, qreal y, qreal from, qreal to, int count) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Lamps are spaced evenly with the first at from and the last at to, so count needs at
        // least two. For the panel's 32 lamps from 24 to 776, the gap is 752 / 31 ≈ 24.3.
        const QPointF c(from + (to - from) * i / (count - 1), y);
        // Lamps alternate between pink and yellow, starting with pink at i = 0.
        const QColor hue = (i % 2) ? QColor(255, 210, 60) : QColor(255, 90, 120);
        QRadialGradient glow(c, 7);
        glow.setColorAt(0, QColor(255, 255, 230));
        glow.setColorAt(0.35, hue);
        // The outer stop keeps the lamp's hue at zero alpha, so the glow fades out without
        // darkening.
        glow.setColorAt(1, QColor(hue.red(), hue.green(), hue.blue(), 0));
        p.setBrush(glow);
        p.drawEllipse(c, 7, 7);
    }
    p.restore();
}

// The dark glass under the reels that the free-spin feature's messages and the payline viewer's bar lie on.
// The window shows it only while the front panel, which stands there in normal play, is hidden: dark so that
// the yellow captions stand out, and edge to edge because the captions start at the window's left edge.
// Chrome trims and lamps frame it like a marquee.
void messageWindow(QPainter& p, const QRectF& band) {
    QLinearGradient glass(band.topLeft(), band.bottomLeft());
    glass.setColorAt(0, QColor(34, 10, 56));
    glass.setColorAt(0.5, QColor(8, 0, 18));
    glass.setColorAt(1, QColor(26, 6, 44));
    p.fillRect(band, glass);
    // Two 3-unit chrome trims run along the band's very top and bottom edges.
    for (const qreal y : {band.top(), band.bottom() - 3}) {
        const QRectF trim(band.left(), y, band.width(), 3);
        p.fillRect(trim, metal(trim, chromeLight, chromeDark));
    }
    // The lamp rows sit 12 units in from the top and bottom edges and 16 in from each side.
    lampRow(p, band.top() + 12, band.left() + 16, band.right() - 16, 40);
    lampRow(p, band.bottom() - 12, band.left() + 16, band.right() - 16, 40);
}

void paintCabinet(QPainter& p) {
    const QRectF all(0, 0, 800, 594);
    lavenderGlaze(p, all, 7);
    chromeRim(p, all, 4, 6);
    tagStrip(p, QRectF(5, 64, 57, 384));
    tagStrip(p, QRectF(739, 64, 57, 384));
    // Each bed is 125 × 375 at y = 68. With the bed's 4-unit margin, the first starts at 62 where
    // the left tag strip ends, and the last ends at 739 where the right strip begins.
    for (const int left : {66, 201, 338, 474, 610})
        reelBed(p, QRectF(left, 68, 125, 375));
    meterWindow(p, QRectF(60, 5, 230, 57));
    meterWindow(p, QRectF(330, 5, 230, 57));
    // The third meter gets no painted title here; writeMeterTitles makes its titles as separate
    // pictures.
    meterWindow(p, QRectF(585, 5, 130, 57));
    meterTitle(p, "Credit", QPointF(68, 10));
    meterTitle(p, "Win", QPointF(338, 10));
    decorate(p);
}

void paintCoinSlot(QPainter& p) {
    // The plate spans x 700–766 and y 6–88 in panel pixels. The screws sit 6 units in from its
    // corners.
    const QRectF plate(700, 6, 66, 82);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 0, 40, 120));
    p.drawRoundedRect(plate.translated(2, 3), 9, 9);
    p.setBrush(metal(plate, chromeLight, chromeDark));
    p.drawRoundedRect(plate, 9, 9);
    for (const QPointF screw : {QPointF(706, 12), QPointF(760, 12), QPointF(706, 82), QPointF(760, 82)}) {
        QRadialGradient head(screw - QPointF(1, 1), 3);
        head.setColorAt(0, Qt::white);
        head.setColorAt(1, QColor(90, 90, 110));
        p.setBrush(head);
        p.drawEllipse(screw, 2.6, 2.6);
    }
    // The slot the coin drops into: a dark slit with a lip below it.
    const QRectF slit(705, 57, 46, 7);
    p.setBrush(QColor(240, 240, 250));
    // The pale lip reaches 2 units past the slit on each side and 3 below it, so it shows mostly
    // under the dark opening.
    p.drawRoundedRect(slit.adjusted(-2, -2, 2, 3), 4, 4);
    QLinearGradient hole(slit.topLeft(), slit.bottomLeft());
    hole.setColorAt(0, QColor(0, 0, 0));
    hole.setColorAt(1, QColor(50, 40, 60));
    p.setBrush(hole);
    p.drawRoundedRect(slit, 3, 3);
    // The two words sit in 10-unit rows stacked under the slit.
    outlinedText(p, centredText("INSERT", sansFont(9), QRectF(700, 66, 66, 10)), QColor(120, 20, 20),
                 QColor(255, 255, 255, 160), 0.8);
    outlinedText(p, centredText("COIN", sansFont(9), QRectF(700, 75, 66, 10)), QColor(120, 20, 20),
                 QColor(255, 255, 255, 160), 0.8);
}

// A recess a button sits in; it shows while the button is pressed.
void buttonWell(QPainter& p, const QRectF& r) {
    // The well reaches 2 units past the button rectangle, so its edge shows around the pressed
    // button.
    const QRectF well = r.adjusted(-2, -2, 2, 2);
    p.save();
    QLinearGradient g(well.topLeft(), well.bottomLeft());
    g.setColorAt(0, QColor(20, 5, 35));
    g.setColorAt(1, QColor(60, 30, 90));
    p.setPen(QPen(QColor(230, 210, 255, 120), 1));
    p.setBrush(g);
    p.drawRoundedRect(well, 10, 10);
    p.restore();
}

void paintPanel(QPainter& p) {
    const QRectF all(0, 0, 800, 135);
    QLinearGradient base(all.topLeft(), all.bottomLeft());
    base.setColorAt(0, QColor(150, 110, 210));
    base.setColorAt(0.5, QColor(105, 65, 170));
    base.setColorAt(1, QColor(70, 35, 120));
    p.fillRect(all, base);
    mottle(p, all, 40, 21);
    crackle(p, all, 90, 22, QColor(50, 20, 90, 120));
    chromeRim(p, all, 4, 8);
    // A chrome trim between the console's face and its lamp rail.
    p.fillRect(QRectF(4, 106, 792, 3), metal(QRectF(0, 106, 800, 3), chromeLight, chromeDark));
    lampRow(p, 121, 24, 776, 32);

    // Button rectangles are in panel pixels: a lower row of eight at y 53, an upper row of eight
    // at y 12, and one large button at x 569 spanning both rows.
    const std::array<QRectF, 17> buttons{{
        {29, 53, 65, 44},
        {96, 53, 65, 45},
        {162, 53, 64, 45},
        {225, 53, 65, 47},
        {293, 53, 66, 47},
        {359, 53, 63, 47},
        {425, 53, 64, 44},
        {490, 53, 82, 45},
        {42, 12, 62, 42},
        {105, 12, 61, 41},
        {167, 12, 62, 42},
        {231, 12, 61, 43},
        {296, 12, 62, 43},
        {360, 12, 60, 42},
        {424, 12, 65, 43},
        {488, 12, 79, 41},
        {569, 12, 105, 93},
    }};
    for (const QRectF& b : buttons)
        buttonWell(p, b);
    paintCoinSlot(p);
}

// The black background matches the meter windows' pure black glass, so a title picture laid on it
// shows no edges.
bool writeTitle(const QString& dir, const QString& name, const QString& text, int width, int height) {
    QImage img = canvas(width, height, Qt::black);
    QPainter p(&img);
    prepare(p);
    QLinearGradient gold(0, 3, 0, height - 3);
    gold.setColorAt(0, QColor(255, 252, 200));
    gold.setColorAt(0.5, QColor(255, 205, 40));
    gold.setColorAt(1, QColor(200, 110, 0));
    outlinedText(p, centredText(text, comicFont(21), QRectF(0, 0, width, height)), gold, QColor(120, 40, 0),
                 1.3);
    p.end();
    return save(img, dir, name);
}

} // namespace

// Each writer ends its painter before saving, so all painting is finished in the image first.
bool writeCabinet(const QString& dir) {
    QImage img = canvas(800, 594);
    QPainter p(&img);
    prepare(p);
    paintCabinet(p);
    p.end();
    return save(img, dir, "cabinet");
}

bool writeMessageGlass(const QString& dir) {
    // The layout size is divided by 15 to give the picture's width and height in pixels.
    constexpr int w = zrn::layout::kMessageGlass.width / 15, h = zrn::layout::kMessageGlass.height / 15;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    messageWindow(p, QRectF(0, 0, w, h));
    p.end();
    return save(img, dir, "glass");
}

bool writeMeterTitles(const QString& dir) {
    // Because && short-circuits, "This Win" is not written when saving "Last Bet" fails.
    return writeTitle(dir, "title_lastbet", "Last Bet", 110, 26) &&
           writeTitle(dir, "title_thiswin", "This Win", 117, 25);
}

bool writePanel(const QString& dir) {
    QImage img = canvas(800, 135);
    QPainter p(&img);
    prepare(p);
    paintPanel(p);
    p.end();
    return save(img, dir, "panel");
}

} // namespace assetgen
