#include "shell/image_list.h"

#include "shell/assets.h"

#include <QPainter>

namespace zrn {

namespace {

QPixmap masked(const QPixmap& pixmap, QColor mask) {
    if (pixmap.isNull()) return pixmap;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = mask.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace

ImageList::ImageList(const QString& prefix, int count, QColor mask) {
    pictures.reserve(count + 1);
    for (int i = 1; i <= count; ++i)
        pictures.push_back(masked(picture(QString("%1_%2").arg(prefix).arg(i, 2, 10, QChar('0'))), mask));
}

ImageList::ImageList(const std::vector<QPixmap>& list, QColor mask) {
    for (const QPixmap& p : list)
        pictures.push_back(masked(p, mask));
}

const QPixmap& ImageList::operator[](int i) const {
    static const QPixmap none;
    return i >= 1 && i <= count() ? pictures[i] : none;
}

QPixmap ImageList::overlay(int i, int j) const {
    QPixmap result = (*this)[i];
    if (result.isNull()) return result;
    QPainter painter(&result);
    painter.drawPixmap(0, 0, (*this)[j]);
    return result;
}

} // namespace zrn
