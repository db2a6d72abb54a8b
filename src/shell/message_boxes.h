#pragma once
// The machine's message boxes: modal over their owner, their text shown as plain text.
#include <QString>

class QWidget;

namespace zrn {

// An information box with one OK button; returns when the player has closed it.
void informBox(QWidget* owner, const QString& title, const QString& text);
// A critical box with Yes and No, No the default; true when the player answers Yes.
bool askBox(QWidget* owner, const QString& title, const QString& text);

} // namespace zrn
