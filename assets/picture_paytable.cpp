// The paytable window's picture: the wild lion and its rules, the logo, and a framed box of pays for each
// paying symbol and for the scatter, on a yellow ground.
#include "paint_kit.h"
#include "picture_parts.h"
#include "result/pay_tables.h"

#include <array>

using namespace paintkit;

namespace assetgen {

namespace {

// The canvas size; the ground gradient fills all of it, while the border is drawn only across the
// first kShownWidth pixels.
constexpr int kWidth = 603;
constexpr int kHeight = 452;
// The window shows 599 pixels of the width; nothing is painted in the strip beyond.
constexpr int kShownWidth = 599;

const QColor kRed(200, 16, 24);
const QColor kInk(30, 20, 60);

// The symbols' boxes in the order they stand; their pays come from the game's own tables.
constexpr std::array<zrn::Symbol, 10> kBoxes{zrn::Panther, zrn::Tiger, zrn::Panda, zrn::Parrot, zrn::Rhino,
                                             zrn::Giraffe, zrn::Zebra, zrn::K,     zrn::Q,      zrn::J};

// A linear search of the game's pay table; a symbol with no row falls back to the first row, so
// its box would show that row's picture and pays.
const zrn::PayRow& paysOf(zrn::Symbol symbol) {
    for (const zrn::PayRow& row : zrn::kPaytable)
        if (row.symbol == symbol) return row;
    return zrn::kPaytable[0];
}

// Four columns of 144 px plus 4 px gaps start at x 6 and end at 6 + 4 × 144 + 3 × 4 = 594, inside
// the 599 shown pixels.
constexpr int kBoxWidth = 144;
constexpr int kBoxHeight = 112;
constexpr int kGap = 4;
constexpr int kGridTop = 104;

// Slots run left to right, four to a row; span widens a box over later columns and the gaps
// between them. Slot 10 with span 2 is column 2, row 2, so x 6 + 2 × 148 = 302, y 104 + 2 × 116 =
// 336 and width 292, ending at x 594 and y 448.
QRectF boxRect(int slot, int span = 1) {
    const int column = slot % 4;
    const int row = slot / 4;
    return QRectF(6 + column * (kBoxWidth + kGap), kGridTop + row * (kBoxHeight + kGap),
                  span * kBoxWidth + (span - 1) * kGap, kBoxHeight);
}

void ground(QPainter& p) {
    QLinearGradient fill(0, 0, 0, kHeight);
    fill.setColorAt(0, QColor(255, 240, 90));
    fill.setColorAt(1, QColor(255, 205, 20));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), fill);
    p.setPen(QPen(QColor(190, 120, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, kShownWidth - 3, kHeight - 3));
}

// The outline is drawn after the scaled image so it covers the image's edges.
void framedPicture(QPainter& p, const QImage& image, const QRectF& r) {
    p.drawImage(r, image);
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 4, 4);
}

void lion(QPainter& p) {
    framedPicture(p, symbolPicture(Lion), QRectF(8, 8, 88, 88));
    outlinedText(p, centredText("WILD", comicFont(26), QRectF(104, 4, 120, 32)), kRed, Qt::white, 2);
    p.setPen(kRed);
    p.setFont(sansFont(12));
    const QStringList rules{"Substitutes for all symbols but the scatter.",
                            "Stays on its reel for one more spin.",
                            "In free spins it multiplies a win it is part of by the amount shown."};
    p.drawText(QRectF(106, 36, 296, 64), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rules.join("\n"));
}

void logo(QPainter& p) {
    const QRectF r(410, 6, 180, 44);
    glossyBody(p, r, 10, QColor(150, 20, 120), QColor(70, 0, 60), 2);
    outlinedText(p, centredText("ZARNEL", comicFont(34), r.adjusted(0, 1, 0, 1)),
                 metal(r, QColor(255, 248, 190), QColor(220, 150, 0)), QColor(60, 0, 40), 2.2);
}

// A framed box with a red tab at its top centre.
void box(QPainter& p, const QRectF& r, const QString& tab) {
    // The body starts 7 px down so the 16 px tab, running from top + 1 to top + 17, sits across
    // its upper edge.
    p.setPen(QPen(kRed, 2.5));
    p.setBrush(QColor(255, 252, 235));
    p.drawRoundedRect(r.adjusted(1, 7, -1, -1), 7, 7);
    const QRectF t(r.center().x() - 44, r.top() + 1, 88, 16);
    glossyBody(p, t, 6, kRed, QColor(110, 0, 10), 1.2);
    outlinedText(p, centredText(tab, sansFont(11), t), Qt::white, QColor(90, 0, 0), 1.2);
}

void symbolBox(QPainter& p, const zrn::PayRow& s, const QRectF& r) {
    box(p, r, "1 X Credit");
    framedPicture(p, symbolPicture(s.symbol), QRectF(r.left() + 7, r.top() + 28, 64, 64));
    // Only runs with a non-zero pay get a row, and the rows are centred in the 86 px band below
    // the tab. Four rows take 76 px, so the first starts at top + 27; three take 57 px and start
    // at top + 36.5.
    int rows = 0;
    for (int pay : s.pays)
        rows += pay > 0 ? 1 : 0;
    const qreal rowHeight = 19;
    qreal y = r.top() + 22 + (86 - rows * rowHeight) / 2;
    // pays is indexed by run length minus 2, so index 0 is two of a kind; the loop lists the
    // longest run first.
    for (int run = 5; run >= 2; --run) {
        const int pay = s.pays[static_cast<std::size_t>(run - 2)];
        if (pay == 0) continue;
        const QRectF row(r.left() + 76, y, r.width() - 84, rowHeight);
        p.setFont(sansFont(13));
        p.setPen(kRed);
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString("%1 -").arg(run));
        p.setPen(kInk);
        p.setFont(sansFont(15));
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(pay));
        y += rowHeight;
    }
}

void coin(QPainter& p, const QPointF& centre, qreal radius, int value) {
    // The gradient's centre sits up and to the left of the coin's centre to give a highlight;
    // two-digit values get a smaller font to fit the 18 px face at radius 9.
    QRadialGradient gold(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    gold.setColorAt(0, QColor(255, 250, 200));
    gold.setColorAt(0.5, QColor(245, 190, 30));
    gold.setColorAt(1, QColor(170, 110, 0));
    p.setPen(QPen(QColor(120, 70, 0), 1.2));
    p.setBrush(gold);
    p.drawEllipse(centre, radius, radius);
    const QRectF face(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    outlinedText(p, centredText(QString::number(value), sansFont(value >= 10 ? 10 : 11), face), Qt::white,
                 QColor(110, 60, 0), 1.2);
}

void scatterBox(QPainter& p, const QRectF& r) {
    box(p, r, "SCATTER");
    framedPicture(p, symbolPicture(Elephant), QRectF(r.left() + 7, r.top() + 28, 64, 64));
    const qreal rowHeight = 18;
    p.setFont(sansFont(10));
    p.setPen(kRed);
    p.drawText(QRectF(r.left() + 76, r.top() + 18, 100, 14), Qt::AlignCenter, "X TOTAL BET");
    p.drawText(QRectF(r.left() + 180, r.top() + 18, 106, 14), Qt::AlignCenter, "FREE SPINS");
    for (int n = 2; n <= 5; ++n) {
        const qreal y = r.top() + 33 + (n - 2) * rowHeight;
        p.setPen(kInk);
        p.setFont(sansFont(13));
        p.drawText(QRectF(r.left() + 80, y, 50, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QString("%1 -").arg(n));
        coin(p, QPointF(r.left() + 146, y + rowHeight / 2), 9,
             zrn::kScatterPays[static_cast<std::size_t>(n)]);
    }
    // kScatterPays and kFreeSpinAwards are indexed by the scatter count itself. The three award
    // rows start 9 px lower than the four pay rows, so both columns centre on top + 69: 33 to 105
    // and 42 to 96.
    for (int n = 3; n <= 5; ++n) {
        const qreal y = r.top() + 42 + (n - 3) * rowHeight;
        const QRectF row(r.left() + 186, y, 94, rowHeight);
        p.setPen(kInk);
        p.setFont(sansFont(13));
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString("%1 -").arg(n));
        p.setPen(kRed);
        p.setFont(sansFont(15));
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(zrn::kFreeSpinAwards[static_cast<std::size_t>(n)]));
    }
}

} // namespace

bool writePaytable(const QString& dir) {
    QImage img = canvas(kWidth, kHeight, QColor(255, 220, 40));
    QPainter p(&img);
    prepare(p);
    ground(p);
    lion(p);
    logo(p);
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        symbolBox(p, paysOf(kBoxes[i]), boxRect(static_cast<int>(i)));
    // Boxes 0 to 9 fill rows 0 and 1 and the first two slots of row 2; the scatter box then spans
    // the last two columns of row 2.
    scatterBox(p, boxRect(10, 2));
    p.end();
    return save(img, dir, "paytable");
}

} // namespace assetgen
