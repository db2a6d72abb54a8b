#include "shell/widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace zrn {

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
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
    repaint();
}

void PictureButton::paintEvent(QPaintEvent*) {
    if (!shown) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!shown) return;
    pressed = true;
    emit mouseDown();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!pressed) return;
    pressed = false;
    emit mouseUp();
}

PictureBox::PictureBox(QWidget* parent, const QPixmap& pix) : QWidget(parent), pixmap(pix) {
    setFocusPolicy(Qt::NoFocus);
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

ReelWindow::ReelWindow(QWidget* parent, const QPixmap& pix) : QWidget(parent), strip(pix) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReelWindow::setReelTop(int32_t twips) {
    if (top == twips) return;
    top = twips;
    repaint();
}

void ReelWindow::setReelVisible(bool visible) {
    stripVisible = visible;
    update();
}

void ReelWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(8, 18, 64));
    if (!stripVisible || strip.isNull()) return;
    painter.drawPixmap(0, top / 15, strip);
}

} // namespace zrn
