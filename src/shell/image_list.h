#pragma once
// An ordered list of pictures of one size, numbered from 1, with one mask colour: pixels of that colour are
// transparent wherever a picture of the list is drawn.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <vector>

namespace zrn {

class ImageList {
public:
    ImageList() = default;
    // The pictures "<prefix>_01" ... "<prefix>_<count>", each loaded when first used (start-up stays quick).
    ImageList(const QString& prefix, int count, QColor mask);
    // A list of the given pictures, in order.
    ImageList(const std::vector<QPixmap>& list, QColor mask);
    int count() const { return static_cast<int>(pictures.size()) - 1; }
    // Picture i (1 to count); a null picture outside the list.
    const QPixmap& operator[](int i) const;
    // Picture i with picture j drawn over it, the pixels of j in the mask colour left transparent.
    QPixmap overlay(int i, int j) const;

private:
    QString prefix;
    QColor mask;
    mutable std::vector<QPixmap> pictures{QPixmap()};
};

} // namespace zrn
