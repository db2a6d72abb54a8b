#include "shell/xrandr_display_mode.h"

#include <QGuiApplication>

// The X headers come last: they define macros (None, Bool, Status) that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace zrn {

namespace {

// Only a program shown on X11 may change the display; under Wayland, or with no display, nothing happens.
bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Errors of a refused request come back asynchronously; the default handler would end the process.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// One connection of our own for one request, with every X error ignored while it lasts.
class Connection {
public:
    Connection() : display(XOpenDisplay(nullptr)) {
        if (display) previous = XSetErrorHandler(ignoreError);
    }
    ~Connection() {
        if (!display) return;
        XSync(display, False);
        XSetErrorHandler(previous);
        XCloseDisplay(display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display;
    XErrorHandler previous = nullptr;
};

// The screen's configuration list of the default screen, freed with this object.
class ScreenConfig {
public:
    explicit ScreenConfig(Display* display)
        : root(DefaultRootWindow(display)), config(XRRGetScreenInfo(display, root)) {}
    ~ScreenConfig() {
        if (config) XRRFreeScreenConfigInfo(config);
    }
    ScreenConfig(const ScreenConfig&) = delete;
    ScreenConfig& operator=(const ScreenConfig&) = delete;

    std::optional<QSize> current() const {
        Rotation rotation = 0;
        const SizeID id = XRRConfigCurrentConfiguration(config, &rotation);
        int count = 0;
        const XRRScreenSize* sizes = XRRConfigSizes(config, &count);
        if (id >= count) return std::nullopt;
        return QSize(sizes[id].width, sizes[id].height);
    }

    void setSize(Display* display, QSize size) const {
        int count = 0;
        const XRRScreenSize* sizes = XRRConfigSizes(config, &count);
        for (int id = 0; id < count; ++id) {
            if (sizes[id].width != size.width() || sizes[id].height != size.height()) continue;
            Rotation rotation = 0;
            XRRConfigCurrentConfiguration(config, &rotation);
            XRRSetScreenConfig(display, config, root, id, rotation, CurrentTime);
            return;
        }
    }

    Window root;
    XRRScreenConfiguration* config;
};

bool hasRandr(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase);
}

} // namespace

// Each request opens a connection of its own: the two come seconds or hours apart.
std::optional<QSize> XrandrScreen::current() {
    if (!onX11()) return std::nullopt;
    const Connection connection;
    if (!connection.display || !hasRandr(connection.display)) return std::nullopt;
    const ScreenConfig screen(connection.display);
    return screen.config ? screen.current() : std::nullopt;
}

void XrandrScreen::set(QSize size) {
    if (!onX11()) return;
    const Connection connection;
    if (!connection.display || !hasRandr(connection.display)) return;
    const ScreenConfig screen(connection.display);
    if (screen.config) screen.setSize(connection.display, size);
}

} // namespace zrn
