/*
 * Pictures sit in a vector whose slot 0 stays empty, so picture i is at index i and count is size
 * minus one. A named list loads and masks each picture on first access into the mutable vector; a
 * given list is masked when built. Masking makes every pixel of the mask's colour transparent.
 */
#include "shell/image_list.h"

#include "shell/assets.h"

#include <QPainter>

namespace zrn {

namespace {

QPixmap masked(const QPixmap& pixmap, QColor mask) {
    if (pixmap.isNull()) return pixmap;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of both sides, so only red, green and blue must match.
    const QRgb key = mask.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace

ImageList::ImageList(const QString& name, int count, QColor maskColour)
    : prefix(name), mask(maskColour), pictures(count + 1) {}

ImageList::ImageList(const std::vector<QPixmap>& list, QColor maskColour) : mask(maskColour) {
    for (const QPixmap& p : list)
        pictures.push_back(masked(p, mask));
}

const QPixmap& ImageList::operator[](int i) const {
    static const QPixmap none;
    if (i < 1 || i > count()) return none;
    if (pictures[i].isNull() && !prefix.isEmpty())
        pictures[i] = masked(picture(QString("%1_%2").arg(prefix).arg(i, 2, 10, QChar('0'))), mask);
    return pictures[i];
}

QPixmap ImageList::overlay(int i, int j) const {
    QPixmap result = (*this)[i];
    if (result.isNull()) return result;
    QPainter painter(&result);
    painter.drawPixmap(0, 0, (*this)[j]);
    return result;
}

} // namespace zrn
