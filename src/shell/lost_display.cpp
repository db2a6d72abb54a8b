#include "shell/lost_display.h"

#include <QGuiApplication>
#include <QThread>
#include <cstdlib>
#include <xcb/xcb.h>

namespace zrn {

namespace {

QtMessageHandler previousHandler = nullptr;
std::function<void()> saveRecord;

// Asked of the connection itself, not of the warning's words.
bool displayLostOnThisThread() {
    if (!qApp || QThread::currentThread() != qApp->thread()) return false;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection());
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (previousHandler) previousHandler(type, context, text);
    // Only the user-interface thread touches the record; the save's own warnings come here too.
    static bool saving = false;
    if (!displayLostOnThisThread() || !saveRecord || saving) return;
    saving = true;
    saveRecord();
    std::_Exit(EXIT_FAILURE);
}

} // namespace

SaveOnLostDisplay::SaveOnLostDisplay(std::function<void()> save) {
    saveRecord = std::move(save);
    previousHandler = qInstallMessageHandler(onMessage);
}

SaveOnLostDisplay::~SaveOnLostDisplay() {
    qInstallMessageHandler(previousHandler);
    saveRecord = nullptr;
}

} // namespace zrn
