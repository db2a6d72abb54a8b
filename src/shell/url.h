#pragma once
// Opening a web address in the desktop's default browser, with the pointer busy meanwhile.
#include <QString>
#include <functional>

namespace zrn {

class LinkOpener;

// The maker's home page, the only address the about window opens; nothing typed reaches it.
inline const QString kMakerAddress = QStringLiteral("https://brelto-quandor.example/");

// The text of the message box that reports a failed open request.
QString linkFailureText(const QString& address, int error);

// Hands the address to the desktop; a refusal is reported through inform (title "ExecuteLink") with the
// pointer already back to normal.
void ExecuteLink(LinkOpener& link, const QString& address,
                 const std::function<void(const QString& title, const QString& text)>& inform);

} // namespace zrn
