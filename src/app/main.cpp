// The machine: one window, started with the real platform.
#include "shell/assets.h"
#include "shell/desktop_link_opener.h"
#include "shell/first_paint_probe.h"
#include "shell/lost_display.h"
#include "shell/qt_pacer.h"
#include "shell/sdl_sound_output.h"
#include "shell/session_bus.h"
#include "shell/signal_shutdown.h"
#include "shell/system_random.h"
#include "shell/xrandr_display_mode.h"
#include "shell/zarnel.h"
#include "store/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before any thread exists: a signal from here on either ends the process (no window yet) or shuts down.
    zrn::catchTerminationSignals();
    zrn::keepSessionBusFromStarting();
    zrn::warmUpFonts();
    QApplication app(argc, argv);
    zrn::preloadPictures();
    QApplication::setApplicationName("zrn");
    zrn::SdlSoundOutput sound;
    zrn::IniSettingsStore store;
    zrn::XrandrDisplayMode display;
    zrn::DesktopLinkOpener link;
    zrn::SystemRandom random;
    zrn::QtPacer pacer;
    zrn::Zarnel zarnel(zrn::Platform{sound, store, display, link, random, pacer});
    // The mixer is loaded once the machine shows (or at the first sound, whichever comes first).
    zrn::afterFirstPaint(zarnel.centralWidget(), [&sound] { sound.start(); });
    if (qEnvironmentVariableIsSet("ZRN_BENCH_FIRST_PAINT"))
        zrn::reportFirstPaintAndQuit(zarnel.centralWidget());
    // Only a loaded record may be saved by a shutdown.
    zarnel.recordLoaded = [&zarnel] { zrn::shutdownOnSignals(&zarnel, [&zarnel] { zarnel.shutdown(); }); };
    zarnel.Form_Load();
    zrn::SaveOnLostDisplay lostDisplay([&zarnel] { zarnel.saveWithoutDisplay(); });
    return QApplication::exec();
}
