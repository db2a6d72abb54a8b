// Picture buttons keep their widget shown while their picture is hidden; image lists mask and overlay.
#include "shell/image_list.h"
#include "shell/widgets.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zrn;

namespace {

// A 2 × 1 ARGB pixmap, so each pixel's colour and alpha can be set and read back.
QPixmap twoPixels(QColor left, QColor right) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, left);
    image.setPixelColor(1, 0, right);
    return QPixmap::fromImage(image);
}

QColor pixel(const QPixmap& pixmap, int x) {
    return pixmap.toImage().pixelColor(x, 0);
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenPictureTakesNoNewPress() {
        QWidget parent;
        PictureButton button(&parent, QPixmap(10, 10), QRect(0, 0, 10, 10));
        QSignalSpy downs(&button, &PictureButton::mouseDown);
        QSignalSpy ups(&button, &PictureButton::mouseUp);
        // With the picture hidden, neither press nor release emits a signal, though the widget
        // stays shown.
        button.hidePicture();
        QTest::mousePress(&button, Qt::LeftButton);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(downs.count(), 0);
        QCOMPARE(ups.count(), 0);
        button.showPicture();
        // The press hides the picture inside its own handler; the release still arrives.
        connect(&button, &PictureButton::mouseDown, &button, &PictureButton::hidePicture);
        QTest::mousePress(&button, Qt::RightButton);
        QVERIFY(!button.pictureShown());
        QTest::mouseRelease(&button, Qt::RightButton);
        // One of each, because the pair sent while the picture was hidden was dropped.
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 1);
    }

    void disabledButtonIgnoresTheMouse() {
        QWidget parent;
        PictureButton button(&parent, QPixmap(10, 10), QRect(0, 0, 10, 10), "tip");
        QSignalSpy downs(&button, &PictureButton::mouseDown);
        button.setEnabled(false);
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(downs.count(), 0);
        // Disabling blocks the mouse but keeps the tooltip.
        QCOMPARE(button.toolTip(), QString("tip"));
    }

    void imageListIsNumberedFromOneAndMasksItsColour() {
        // White is the mask colour: index 0 and indices past the count give null pixmaps, and the
        // white pixel of picture 2 becomes fully transparent.
        const ImageList list({twoPixels(Qt::red, Qt::red), twoPixels(Qt::white, Qt::blue)}, Qt::white);
        QCOMPARE(list.count(), 2);
        QVERIFY(list[0].isNull());
        QVERIFY(list[3].isNull());
        QCOMPARE(pixel(list[2], 0).alpha(), 0);
        // Picture 2 over picture 1: its masked left pixel lets picture 1's red through and its
        // blue right pixel covers the red; an index past the count gives a null result.
        const QPixmap both = list.overlay(1, 2);
        QCOMPARE(pixel(both, 0), QColor(Qt::red));
        QCOMPARE(pixel(both, 1), QColor(Qt::blue));
        QVERIFY(list.overlay(5, 1).isNull());
    }

    void reelWindowShowsItsPictureAtItsTop() {
        QWidget parent;
        QPixmap row(125, 125);
        row.fill(Qt::green);
        ReelWindow reel(&parent, std::vector<QPixmap>(29, row));
        // -22 × 1875 = -41250 must read back unchanged from a reel of 29 rows, each 125 pixels
        // high.
        reel.setReelTop(-22 * 1875);
        QCOMPARE(reel.reelTop(), -41250);
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
