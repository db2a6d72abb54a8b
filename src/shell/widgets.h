#pragma once
// The window's picture controls: picture buttons with their pressed look, plain pictures, the reel windows
// and the cell frames over the reels.
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace zrn {

// Positions in the window definition are in twips; 15 twips make a pixel.
constexpr int px(int twips) {
    return twips / 15;
}
QRect twipsRect(int left, int top, int width, int height);

// Texts typed by the player, shown as they stand: a button's caption reads "&" as the mark of an Alt
// shortcut, a window title reads "[*]" as the place of its modified mark; doubled, each shows as typed.
QString literalCaption(const QString& caption);
QString literalTitle(const QString& title);

// A picture that can be shown and hidden on its own; the widget itself stays shown so that it keeps receiving
// the mouse (a widget hidden inside its own press would never see the release). While its picture is hidden
// the button takes no new press. Besides its press and release it clicks, as a command button does, on a
// release inside it after a press on it.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QPixmap& pixmap, const QRect& geometry, const QString& tooltip = {});
    void showPicture();
    void hidePicture();
    bool pictureShown() const { return shown; }
signals:
    void mouseDown();
    void mouseUp();
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap;
    bool shown = true;
    bool pressed = false;
};

// A picture control: draws its picture at its top-left corner, transparent where the picture is.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, const QPixmap& pixmap = {});
    void setPicture(const QPixmap& pixmap);
    const QPixmap& picture() const { return pixmap; }
signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap;
};

// A reel window: clips its reel picture, which moves only vertically (its Top in twips; a negative Top lifts
// the picture above the window). The picture is a column of symbol rows of 125 pixels; painting draws just
// the rows in view.
class ReelWindow : public QWidget {
    Q_OBJECT
public:
    ReelWindow(QWidget* parent, std::vector<QPixmap> rows);
    // Moves the picture; it is drawn at the next paint (the reel animation paints all reels once a frame).
    void setReelTop(int32_t twips);
    int32_t reelTop() const { return top; }
    void setReelVisible(bool visible);
    bool reelVisible() const { return stripVisible; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<QPixmap> rows;
    int32_t top = 0;
    bool stripVisible = true;
};

// A raised panel with a caption, wrapped and centred (the no-credit notice over the reels).
class CaptionPanel : public QWidget {
    Q_OBJECT
public:
    CaptionPanel(QWidget* parent, const QString& caption, const QFont& font);
    const QString& caption() const { return text; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text;
};

} // namespace zrn
