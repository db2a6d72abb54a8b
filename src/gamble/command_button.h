#pragma once
// A raised button with a picture on its face, as the gamble panel's bet, collect and history buttons.
#include <QAbstractButton>
#include <QPixmap>

namespace zrn {

class CommandButton : public QAbstractButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QRect& geometry, const QString& tooltip = {});
    void setPicture(const QPixmap& pixmap);
    const QPixmap& picture() const { return pixmap; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap pixmap;
};

} // namespace zrn
