// The gamble panel's art, its word buttons and the WIN and LOSE banners.
#include "picture_gamble.h"
#include "paint_kit.h"
#include "shell/window_layout.h"

#include <QLinearGradient>
#include <QRadialGradient>

using namespace paintkit;

namespace assetgen {

namespace {

const QColor gold(255, 210, 70);
const QColor ink(30, 10, 10);

QBrush textFill(const QColor& c, qreal top, qreal bottom) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(115));
    return g;
}

// Royal blue velvet in a gold frame, a green felt spot for the card and a faint tiger watching over it. The
// art fills the whole panel, so no edge of the panel's own colour shows beside it.
QImage panelArt() {
    constexpr int w = zrn::layout::kGamblePanel.width / 15, h = zrn::layout::kGamblePanel.height / 15;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    QRadialGradient velvet(QPointF(w / 2.0, h * 0.4), h * 0.7);
    velvet.setColorAt(0, QColor(36, 52, 200));
    velvet.setColorAt(0.6, QColor(14, 22, 130));
    velvet.setColorAt(1, QColor(4, 6, 60));
    p.fillRect(img.rect(), velvet);
    // Diagonal stripes of the tiger's coat, barely there.
    p.setPen(QPen(QColor(0, 0, 30, 50), 7, Qt::SolidLine, Qt::RoundCap));
    for (int k = -12; k < 20; ++k)
        p.drawLine(QPointF(k * 30, 0), QPointF(k * 30 + 160, h));
    p.setOpacity(0.22);
    const QImage tiger = emoji(QString::fromUcs4(U"\U0001F42F", 1), 230);
    p.drawImage(QPointF((w - 230) / 2.0, 40), tiger);
    p.setOpacity(1);

    // The felt under the card and the suit buttons.
    const QRectF felt(10, 66, w - 20, 166);
    QRadialGradient green(felt.center(), felt.width() * 0.7);
    green.setColorAt(0, QColor(30, 150, 70, 220));
    green.setColorAt(1, QColor(5, 70, 30, 220));
    p.setPen(QPen(gold, 2));
    p.setBrush(green);
    p.drawRoundedRect(felt, 14, 14);
    // The stake's plaque at the top and the strip's tray at the bottom.
    p.setBrush(QColor(0, 0, 20, 140));
    p.setPen(QPen(QColor(255, 210, 70, 160), 1));
    p.drawRoundedRect(QRectF(8, 3, w - 16, 64), 10, 10);
    p.drawRoundedRect(QRectF(16, 262, w - 32, 56), 10, 10);

    // The double gold frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(metal(QRectF(0, 0, w, h), QColor(255, 240, 160), QColor(170, 110, 10)), 5));
    p.drawRoundedRect(QRectF(2.5, 2.5, w - 5, h - 5), 12, 12);
    p.setPen(QPen(QColor(120, 70, 0), 1));
    p.drawRoundedRect(QRectF(6, 6, w - 12, h - 12), 9, 9);
    return img;
}

QImage wordButton(int w, int h, const QColor& body, const QString& word, const QColor& letters) {
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, w, h), 7, body, gold, 1.6);
    outlinedText(p, centredText(word, sansFont(15), QRectF(2, 2, w - 4, h - 4)), textFill(letters, 3, h - 3),
                 ink, 1.3);
    return img;
}

void star(QPainter& p, const QPointF& c, qreal r) {
    QPolygonF points;
    for (int k = 0; k < 10; ++k) {
        const qreal a = -M_PI / 2 + k * M_PI / 5;
        const qreal radius = k % 2 == 0 ? r : r * 0.42;
        points << c + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    p.drawPolygon(points);
}

QImage bannerPicture(const QColor& body, const QString& word, const QColor& letters, bool stars) {
    constexpr int w = 150, h = 30;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, w, h), 9, body, QColor(255, 236, 150), 2);
    if (stars) {
        p.setPen(QPen(QColor(150, 90, 0), 0.8));
        p.setBrush(QColor(255, 250, 200));
        star(p, QPointF(20, h / 2.0), 8);
        star(p, QPointF(w - 20, h / 2.0), 8);
    }
    outlinedText(p, centredText(word, sansFont(22), QRectF(0, 2, w, h - 4)), textFill(letters, 3, h - 3), ink,
                 1.6);
    return img;
}

} // namespace

bool writeGamblePanel(const QString& dir) {
    return save(panelArt(), dir, "gamble_panel") &&
           save(wordButton(64, 26, QColor(210, 20, 30), "RED", QColor(255, 236, 120)), dir, "gamble_red") &&
           save(wordButton(64, 26, QColor(40, 40, 50), "BLACK", QColor(240, 240, 250)), dir,
                "gamble_black") &&
           save(wordButton(100, 26, QColor(20, 140, 60), "TAKE WIN", QColor(255, 225, 80)), dir,
                "gamble_takewin") &&
           save(bannerPicture(QColor(235, 170, 20), "WIN", QColor(220, 20, 30), true), dir, "gamble_win") &&
           save(bannerPicture(QColor(90, 20, 40), "LOSE", QColor(200, 200, 215), false), dir, "gamble_lose");
}

} // namespace assetgen
