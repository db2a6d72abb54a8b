#pragma once
// Reads the real message boxes that the code under test opens, and answers them.
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

namespace zrn::test {

// What a box showed, read from the box itself while it was open.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* owner = nullptr;
    // Lines of text the box's text label has room for, and the contrast of its text against its background
    // as drawn on screen.
    int lines = 0;
    double contrast = 0;
};

// While it lives, every message box that opens is read, then answered with the given button (or closed when
// it has no such button).
class MessageBoxWatch : public QObject {
public:
    explicit MessageBoxWatch(QMessageBox::StandardButton answer = QMessageBox::Ok);
    QList<ShownBox> shown;

private:
    void look();
    QMessageBox::StandardButton answer;
    QTimer poll;
};

// The contrast ratio of two colours, as web accessibility guidelines define it: 1 (none) to 21.
double contrastRatio(const QColor& a, const QColor& b);
// The contrast of the text drawn in a widget: its commonest colour is the background, and the text the
// colour that stands off that background most.
double drawnTextContrast(QWidget& window, const QWidget& part);

} // namespace zrn::test
