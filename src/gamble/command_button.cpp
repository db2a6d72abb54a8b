#include "gamble/command_button.h"

#include <QPainter>

namespace zrn {

CommandButton::CommandButton(QWidget* parent, const QRect& geometry, const QString& tooltip)
    : QAbstractButton(parent) {
    setGeometry(geometry);
    // The space bar belongs to the window's keyboard spin, never to a focused button.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    if (!tooltip.isEmpty()) setToolTip(tooltip);
}

void CommandButton::setPicture(const QPixmap& pix) {
    pixmap = pix;
    update();
}

// An ivory face with a gold rim, sunk while pressed; the picture sits in the middle, scaled down when it is
// larger than the face, and faded while the button is disabled.
void CommandButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool down = isDown();
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0, down ? QColor(196, 180, 140) : QColor(255, 250, 228));
    fill.setColorAt(1, down ? QColor(236, 226, 196) : QColor(206, 186, 140));
    p.setPen(QPen(QColor(150, 104, 20), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(face, 5, 5);
    if (pixmap.isNull()) return;
    const QSizeF room = QSizeF(size()) - QSizeF(4, 4);
    QSizeF drawn = pixmap.deviceIndependentSize();
    if (drawn.width() > room.width() || drawn.height() > room.height())
        drawn.scale(room, Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), drawn);
    target.moveCenter(QRectF(rect()).center() + (down ? QPointF(1, 1) : QPointF(0, 0)));
    if (!isEnabled()) p.setOpacity(0.4);
    p.drawPixmap(target, pixmap, pixmap.rect());
}

} // namespace zrn
