#include "shell/qt_pacer.h"

#include <QCoreApplication>
#include <QThread>

namespace zrn {

void QtPacer::sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtPacer::yield() {
    QCoreApplication::processEvents();
}

} // namespace zrn
