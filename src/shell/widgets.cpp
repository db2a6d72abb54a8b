/*
 * Converts twip positions to pixels and doubles the characters that Qt reads as markup in captions
 * and titles. Each control below paints itself from its own state. PictureButton's shown and
 * pressed flags decide whether a press counts and whether a release clicks. PictureBox draws a
 * replaceable picture. ReelWindow draws only the visible rows of a vertical strip offset by its
 * top. CaptionPanel draws its text in a rounded gradient box.
 */
#include "shell/widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace zrn {

// Each value is truncated on its own, so 130 twips become 8 pixels and 780 become 52.
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QString literalCaption(const QString& caption) {
    return QString(caption).replace(u'&', QStringLiteral("&&"));
}

QString literalTitle(const QString& title) {
    return QString(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

PictureButton::PictureButton(QWidget* parent, const QPixmap& pix, const QRect& geometry,
                             const QString& tooltip)
    : QWidget(parent), pixmap(pix) {
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    if (!tooltip.isEmpty()) setToolTip(tooltip);
}

void PictureButton::showPicture() {
    if (shown) return;
    shown = true;
    update();
}

void PictureButton::hidePicture() {
    if (!shown) return;
    shown = false;
    // repaint paints at once, so the picture is gone before this returns; showPicture only
    // schedules a paint.
    repaint();
}

void PictureButton::paintEvent(QPaintEvent*) {
    if (!shown) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    // A press is accepted even while hidden, so it never reaches the parent; pressed stays false,
    // so the release emits nothing.
    event->accept();
    if (!shown) return;
    pressed = true;
    emit mouseDown();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!pressed) return;
    pressed = false;
    // mouseUp follows every counted press, but clicked only follows a release inside the widget's
    // own rectangle.
    const bool inside = rect().contains(event->position().toPoint());
    emit mouseUp();
    if (inside) emit clicked();
}

PictureBox::PictureBox(QWidget* parent, const QPixmap& pix) : QWidget(parent), pixmap(pix) {
    setFocusPolicy(Qt::NoFocus);
    // The size is set only here; a later setPicture keeps the widget's size.
    if (!pixmap.isNull()) resize(pixmap.deviceIndependentSize().toSize());
}

void PictureBox::setPicture(const QPixmap& pix) {
    pixmap = pix;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved();
}

ReelWindow::ReelWindow(QWidget* parent, std::vector<QPixmap> pictures)
    : QWidget(parent), rows(std::move(pictures)) {
    setFocusPolicy(Qt::NoFocus);
    // The paint fills the whole rectangle itself, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReelWindow::setReelTop(int32_t twips) {
    if (top == twips) return;
    top = twips;
    update();
}

void ReelWindow::setReelVisible(bool visible) {
    stripVisible = visible;
    update();
}

void ReelWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(8, 18, 64));
    if (!stripVisible || rows.empty()) return;
    constexpr int rowHeight = 125;
    // With a top of -3000 twips and a height of 375 pixels: origin is -200, first is 1 (drawn at
    // -75), last is (375+200)/125 = 4, capped at the last row.
    const int origin = top / 15;
    const int first = std::max(0, -origin / rowHeight);
    const int last = std::min(static_cast<int>(rows.size()) - 1, (height() - origin) / rowHeight);
    for (int row = first; row <= last; ++row)
        painter.drawPixmap(0, origin + row * rowHeight, rows[row]);
}

CaptionPanel::CaptionPanel(QWidget* parent, const QString& caption, const QFont& font)
    : QWidget(parent), text(caption) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
}

void CaptionPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 4-pixel pen straddles the path, so a 2-pixel inset keeps the border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(255, 244, 176));
    fill.setColorAt(1, QColor(240, 176, 32));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(192, 128, 0), 4));
    painter.drawRoundedRect(box, 12, 12);
    painter.setPen(QColor(122, 0, 0));
    painter.drawText(box.adjusted(14, 10, -14, -10), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace zrn
