#include "shell/message_boxes.h"

#include <QMessageBox>

namespace zrn {

namespace {

// The machine's texts break their lines with a carriage return alone; on screen a line feed breaks the line.
QString boxText(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

int runBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault) {
    QMessageBox box(icon, title, boxText(text), buttons, owner);
    // A name or a file path in the text is shown as it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    return box.exec();
}

} // namespace

void informBox(QWidget* owner, const QString& title, const QString& text) {
    runBox(owner, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool askBox(QWidget* owner, const QString& title, const QString& text) {
    return runBox(owner, QMessageBox::Critical, title, text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

} // namespace zrn
