/*
 * Polls every 5 ms for an active modal message box, records what it shows, including its label's
 * line count and drawn contrast, then clicks the chosen button or rejects the box when that button
 * is absent.
 */
#include "message_box_watch.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <cmath>

namespace zrn::test {

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        // Turns a gamma-encoded sRGB channel in 0..1 into linear light before the channels are
        // weighted.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black against white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double drawnTextContrast(QWidget& window, const QWidget& part) {
    const QImage image = window.grab(QRect(part.mapTo(&window, QPoint(0, 0)), part.size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    // The most common pixel colour counts as the background; the strict comparison keeps the first
    // in key order on a tie.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Starting at 1, the background's ratio with itself, an empty grab gives 1.
    double best = 1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        best = std::max(best, contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

MessageBoxWatch::MessageBoxWatch(QMessageBox::StandardButton answerWith) : answer(answerWith) {
    connect(&poll, &QTimer::timeout, this, &MessageBoxWatch::look);
    poll.start(5);
}

void MessageBoxWatch::look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    ShownBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.format = box->textFormat();
    seen.buttons = box->standardButtons();
    seen.defaultButton = box->standardButton(box->defaultButton());
    seen.owner = box->parentWidget();
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
        // Integer division counts whole lines: a 50 px label with 16 px line spacing gives 3.
        seen.lines = label->height() / label->fontMetrics().lineSpacing();
        seen.contrast = drawnTextContrast(*box, *label);
    }
    shown << seen;
    if (QAbstractButton* button = box->button(answer))
        button->click();
    else
        box->reject();
}

} // namespace zrn::test
