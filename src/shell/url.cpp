/*
 * Opens an address through a LinkOpener under a wait cursor; the cursor is restored before a
 * nonzero error code goes to inform, so the failure message never appears with a busy pointer.
 */
#include "shell/url.h"

#include "shell/platform.h"

#include <QApplication>

namespace zrn {

QString linkFailureText(const QString& address, int error) {
    return "error Opening Link to " + address + "\r\n\r\n" + QString::number(error);
}

void ExecuteLink(LinkOpener& link, const QString& address,
                 const std::function<void(const QString& title, const QString& text)>& inform) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int error = link.open(address);
    QApplication::restoreOverrideCursor();
    if (error != 0) inform("ExecuteLink", linkFailureText(address, error));
}

} // namespace zrn
