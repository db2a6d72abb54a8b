// The picture buttons of the front panel and the coin that drops into the slot.
#include "paint_kit.h"
#include "picture_parts.h"

#include <QLinearGradient>
#include <QRadialGradient>

using namespace paintkit;

namespace assetgen {

namespace {

// Rim and text colours shared by several buttons; ink is the outline colour of every label.
const QColor gold(255, 210, 70);
const QColor silver(235, 240, 255);
const QColor ink(30, 10, 10);

// The body, rim and label colour of a labelled button.
struct Look {
    QColor body;
    QColor rim;
    QColor text;
};

const Look betLook{QColor(205, 25, 25), gold, QColor(255, 236, 120)};
const Look lineLook{QColor(30, 95, 215), silver, Qt::white};

// The top and bottom arguments are picture coordinates, so callers pass the y range of their text
// to make the shading span the letters.
QBrush textFill(const QColor& c, qreal top, qreal bottom) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(115));
    return g;
}

// The glossy body covers the whole picture with corner radius 10 and a 2.2 px rim. The text box is
// inset 3 px at the sides and 4 px at top and bottom. sansFont(10) only supplies the family and
// weight, since stackedText sets each line's pixel size.
QImage labelledButton(int w, int h, const Look& look, const QList<TextLine>& lines) {
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, w, h), 10, look.body, look.rim, 2.2);
    stackedText(p, QRectF(3, 4, w - 6, h - 8), lines, sansFont(10), textFill(look.text, 4, h - 4), ink, 1.5);
    return img;
}

QImage betButton(int w, int h, int bet) {
    // The small BET sits over the amount, which gets 20/31 of the text height.
    return labelledButton(w, h, betLook, {{"BET", 11}, {QString::number(bet), 20}});
}

QImage lineButton(int w, int h, int lines) {
    // Three lines, with the word singular only for one line.
    return labelledButton(w, h, lineLook,
                          {{"PLAY", 9}, {QString::number(lines), 16}, {lines == 1 ? "LINE" : "LINES", 9}});
}

// Two mirrored cubic curves run from the bottom point at 0.45 s up to the dip at -0.28 s, where s
// is the overall size around centre c.
void heart(QPainter& p, const QPointF& c, qreal s) {
    QPainterPath path(c + QPointF(0, s * 0.45));
    path.cubicTo(c + QPointF(-s * 0.9, -s * 0.1), c + QPointF(-s * 0.45, -s * 0.75),
                 c + QPointF(0, -s * 0.28));
    path.cubicTo(c + QPointF(s * 0.45, -s * 0.75), c + QPointF(s * 0.9, -s * 0.1), c + QPointF(0, s * 0.45));
    p.drawPath(path);
}

// An upside-down heart outline plus a separate triangular stem from 0.1 s to 0.55 s, both filled
// with the current brush.
void spade(QPainter& p, const QPointF& c, qreal s) {
    QPainterPath path(c + QPointF(0, -s * 0.5));
    path.cubicTo(c + QPointF(s * 0.9, s * 0.05), c + QPointF(s * 0.45, s * 0.6), c + QPointF(0, s * 0.22));
    path.cubicTo(c + QPointF(-s * 0.45, s * 0.6), c + QPointF(-s * 0.9, s * 0.05), c + QPointF(0, -s * 0.5));
    path.moveTo(c + QPointF(0, s * 0.1));
    path.lineTo(c + QPointF(s * 0.2, s * 0.55));
    path.lineTo(c + QPointF(-s * 0.2, s * 0.55));
    path.closeSubpath();
    p.drawPath(path);
}

// An ace lying at an angle: white card, a corner index and a big suit in the middle.
void playingCard(QPainter& p, const QPointF& centre, qreal degrees, bool red) {
    p.save();
    // Translating before rotating turns the card about its own centre. save and restore keep the
    // transform out of the caller's painter.
    p.translate(centre);
    p.rotate(degrees);
    const QRectF card(-17, -24, 34, 48);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow is drawn first, 2 px down and right, so the card covers all of it but the offset.
    p.drawRoundedRect(card.translated(2, 2), 4, 4);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(252, 252, 246));
    p.drawRoundedRect(card, 4, 4);
    const QColor suitColour = red ? QColor(210, 20, 30) : QColor(20, 20, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(suitColour);
    if (red)
        heart(p, QPointF(0, 2), 24);
    else
        spade(p, QPointF(0, 1), 24);
    p.setFont(serifFont(11));
    p.setPen(suitColour);
    p.drawText(QRectF(-15, -23, 12, 12), Qt::AlignCenter, "A");
    p.restore();
}

QImage gambleButton() {
    // A black spade tilted left and a red heart tilted right overlap. The ribbon drawn afterwards
    // covers their lower parts.
    QImage img = canvas(105, 93);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, 105, 93), 14, QColor(20, 130, 60), gold, 3);
    playingCard(p, QPointF(40, 36), -14, false);
    playingCard(p, QPointF(64, 36), 12, true);
    const QRectF band(5, 62, 95, 26);
    QLinearGradient ribbon(band.topLeft(), band.bottomLeft());
    ribbon.setColorAt(0, QColor(230, 40, 40));
    ribbon.setColorAt(1, QColor(130, 0, 10));
    p.setPen(QPen(gold, 1.5));
    p.setBrush(ribbon);
    p.drawRoundedRect(band, 7, 7);
    // The fill gradient spans y 64 to 86, inside the band's 62 to 88.
    outlinedText(p, centredText("GAMBLE", sansFont(19), band), textFill(QColor(255, 225, 80), 64, 86), ink,
                 1.6);
    return img;
}

void coinFace(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    // The gradient's centre is moved up and left with radius 1.3 r, so the highlight sits top-left
    // and the edge darkens to brown.
    QRadialGradient body(c - QPointF(r * 0.35, r * 0.4), r * 1.3);
    body.setColorAt(0, QColor(255, 250, 190));
    body.setColorAt(0.45, QColor(245, 190, 40));
    body.setColorAt(1, QColor(160, 95, 0));
    // Line widths scale with the radius but have floors: r 9.5 gives 0.76, raised to 1.0.
    p.setPen(QPen(QColor(120, 70, 0), std::max(1.0, r * 0.08)));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 240, 170, 200), std::max(0.8, r * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.78, r * 0.78);
    // The sign is 1.25 r tall in pixels: 23 px for r 18.5 and 12 px for r 9.5.
    const QPainterPath dollarSign =
        centredText("$", serifFont(qRound(r * 1.25)), QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
    outlinedText(p, dollarSign, QColor(200, 120, 0), QColor(255, 240, 160), std::max(0.6, r * 0.05));
    p.restore();
}

// A coin lying flat, seen at an angle, for the stack on the COINS button.
void flatCoin(QPainter& p, const QPointF& c, qreal rx, qreal ry) {
    p.setPen(QPen(QColor(120, 70, 0), 1));
    p.setBrush(QColor(200, 130, 10));
    // The side is drawn first as a rectangle and a lower ellipse, then the top face is painted
    // over them, which leaves the side showing as the coin's thickness.
    p.drawRect(QRectF(c.x() - rx, c.y(), 2 * rx, ry * 0.6));
    p.drawEllipse(QPointF(c.x(), c.y() + ry * 0.6), rx, ry);
    QLinearGradient top(c.x() - rx, 0, c.x() + rx, 0);
    top.setColorAt(0, QColor(255, 240, 150));
    top.setColorAt(1, QColor(230, 160, 20));
    p.setBrush(top);
    p.drawEllipse(c, rx, ry);
}

QImage coinsButton() {
    QImage img = canvas(64, 44);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, 64, 44), 10, QColor(10, 140, 120), gold, 2.2);
    // Each coin is 4 px higher than the last and drawn over it, at y 19, 15 and 11.
    for (int i = 0; i < 3; ++i)
        flatCoin(p, QPointF(20, 19 - i * 4), 9, 3.5);
    coinFace(p, QPointF(42, 15), 9.5);
    outlinedText(p, centredText("COINS", sansFont(12), QRectF(0, 26, 64, 14)),
                 textFill(QColor(255, 236, 120), 27, 39), ink, 1.4);
    return img;
}

// A bank note on a second one: a green face with an ornamented border and a medallion.
void bankNote(QPainter& p, const QRectF& r) {
    p.save();
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, QColor(205, 240, 190));
    paper.setColorAt(1, QColor(120, 190, 110));
    p.setPen(QPen(QColor(30, 90, 40), 1.2));
    p.setBrush(paper);
    p.drawRect(r);
    p.setPen(QPen(QColor(40, 120, 60), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
    const QPointF mid = r.center();
    QRadialGradient medal(mid, r.height() * 0.42);
    medal.setColorAt(0, QColor(240, 255, 230));
    medal.setColorAt(1, QColor(90, 160, 90));
    p.setPen(QPen(QColor(30, 90, 40), 1));
    p.setBrush(medal);
    p.drawEllipse(mid, r.height() * 0.34, r.height() * 0.34);
    p.setPen(QColor(30, 90, 40));
    p.setFont(serifFont(qRound(r.height() * 0.2)));
    p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, "100");
    p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignBottom | Qt::AlignRight, "100");
    p.restore();
}

QImage notesButton() {
    QImage img = canvas(82, 45);
    QPainter p(&img);
    prepare(p);
    p.save();
    // The back note turns -6 degrees about the picture centre so that its corners show behind the
    // front note.
    p.translate(41, 22);
    p.rotate(-6);
    bankNote(p, QRectF(-36, -17, 72, 34));
    p.restore();
    bankNote(p, QRectF(3, 6, 76, 36));
    outlinedText(p, centredText("$", serifFont(22), QRectF(3, 6, 76, 36).adjusted(0, -1, 0, -1)),
                 QColor(30, 100, 40), QColor(240, 255, 230), 1.0);
    // The band lies over the lower part of the front note, and alpha 230 lets the note show
    // through faintly.
    const QRectF band(10, 28, 62, 14);
    p.setPen(QPen(gold, 1));
    p.setBrush(QColor(20, 90, 40, 230));
    p.drawRoundedRect(band, 5, 5);
    outlinedText(p, centredText("NOTES", sansFont(11), band), textFill(QColor(255, 236, 120), 29, 41), ink,
                 1.2);
    return img;
}

// Pairs a picture with the file name it is saved under.
struct Named {
    QString name;
    QImage image;
};

} // namespace

bool writeButtons(const QString& dir) {
    // The file suffixes count positions while the labels show values, so bet_4 shows 5 and line_2
    // shows 5.
    const QList<Named> buttons{
        {"bet_1", betButton(65, 44, 1)},
        {"bet_2", betButton(65, 45, 2)},
        {"bet_3", betButton(64, 45, 3)},
        {"bet_4", betButton(65, 47, 5)},
        {"bet_5", betButton(66, 47, 10)},
        {"bet_6", betButton(63, 47, 20)},
        {"line_1", lineButton(62, 42, 1)},
        {"line_2", lineButton(61, 41, 5)},
        {"line_3", lineButton(62, 42, 10)},
        {"line_4", lineButton(61, 43, 15)},
        {"line_5", lineButton(62, 43, 25)},
        {"auto_on",
         labelledButton(60, 42, {QColor(20, 160, 50), silver, Qt::white}, {{"AUTO", 13}, {"ON", 15}})},
        {"auto_off",
         labelledButton(65, 43, {QColor(180, 20, 40), silver, Qt::white}, {{"AUTO", 13}, {"OFF", 15}})},
        {"options", labelledButton(79, 41, {QColor(230, 120, 10), silver, Qt::white}, {{"OPTIONS", 13}})},
        {"gamble", gambleButton()},
        {"coins", coinsButton()},
        {"notes", notesButton()},
    };
    // Stops at the first picture that cannot be saved.
    for (const Named& b : buttons)
        if (!save(b.image, dir, b.name)) return false;
    return true;
}

bool writeCoins(const QString& dir) {
    // Radius 18.5 in a 40 px square leaves a 1.5 px margin.
    QImage whole = canvas(40, 40);
    {
        QPainter p(&whole);
        prepare(p);
        coinFace(p, QPointF(20, 20), 18.5);
    }
    // The same coin half sunk: only what stands above the slot line shows.
    constexpr qreal slotLine = 22;
    QImage half = canvas(40, 40);
    {
        QPainter p(&half);
        prepare(p);
        // The coin's centre is on the slot line, so the clip keeps only its upper half, from y 3.5
        // to 22.
        p.setClipRect(QRectF(0, 0, 40, slotLine));
        coinFace(p, QPointF(20, slotLine), 18.5);
        // Clipping is turned off so the dark slot bar, from y 21 to 25, covers the coin's cut
        // edge.
        p.setClipping(false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 5, 15));
        p.drawRoundedRect(QRectF(0, slotLine - 1, 40, 4), 2, 2);
    }
    // halfcoin is only written when dollar was saved.
    return save(whole, dir, "dollar") && save(half, dir, "halfcoin");
}

} // namespace assetgen
