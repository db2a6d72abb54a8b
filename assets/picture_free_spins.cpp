// The free-spin feature's pictures: the banner that swims across the window at an award, and the Take Win
// button that collects the feature total.
#include "paint_kit.h"
#include "picture_parts.h"
#include "result/free_spin_rules.h"
#include "shell/window_layout.h"

#include <QLinearGradient>
#include <cmath>

using namespace paintkit;

namespace assetgen {

namespace {

const QColor gold(255, 210, 70);
const QColor ink(40, 10, 5);

QBrush goldText(qreal top, qreal bottom) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, QColor(255, 250, 190));
    g.setColorAt(0.45, QColor(255, 214, 60));
    g.setColorAt(1, QColor(215, 120, 20));
    return g;
}

// A five-pointed star centred on c.
void star(QPainter& p, const QPointF& c, qreal outer, const QColor& colour) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? outer : outer * 0.45;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(colour);
    p.drawPath(path);
}

// The banner swims so low that the window's bottom edge hides the lower part of its control; the picture
// is only as high as the part the window shows (twips / 15 = pixels), so nothing of it is cut off.
QImage banner() {
    const int w = 745, h = zrn::layout::kClientHeight / 15 - zrn::kSwimTop / 15;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QRectF body(6, 14, w - 12, h - 30);
    glossyBody(p, body, 36, QColor(150, 20, 120), gold, 5);
    bevel(p, body.adjusted(8, 8, -8, -8), 28, 2, QColor(255, 255, 255, 90), QColor(0, 0, 0, 90));
    // The scatter elephant at both ends, facing inwards.
    const int size = 104;
    const QImage elephant = emoji(QString::fromUtf8("\U0001F418"), size);
    const qreal top = body.center().y() - size / 2.0;
    p.drawImage(QPointF(20, top), elephant.mirrored(true, false));
    p.drawImage(QPointF(w - 20 - size, top), elephant);
    const QRectF words(140, body.top() + 6, w - 280, body.height() - 12);
    outlinedText(p, centredText("FREE SPINS", comicFont(76), words), goldText(words.top(), words.bottom()),
                 ink, 4);
    for (const QPointF& c : {QPointF(150, body.top()), QPointF(595, body.top()), QPointF(160, body.bottom()),
                             QPointF(585, body.bottom())})
        star(p, c, 13, QColor(255, 240, 120));
    return img;
}

QImage takeWinButton() {
    const int w = 121, h = 57;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    glossyBody(p, QRectF(0, 0, w, h), 10, QColor(20, 150, 50), gold, 2.2);
    stackedText(p, QRectF(3, 4, w - 6, h - 8), {{"TAKE", 17}, {"WIN", 20}}, sansFont(10), goldText(4, h - 4),
                ink, 1.5);
    return img;
}

} // namespace

bool writeFreeSpinPictures(const QString& dir) {
    return save(banner(), dir, "banner_freespins") && save(takeWinButton(), dir, "takewin");
}

} // namespace assetgen
