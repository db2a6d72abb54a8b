// The program itself on a real X server whose connection breaks under it (the server ends, the client is
// killed): the session's money is saved before the process ends.
#include "launched_program.h"
#include "shell/widgets.h"
#include "shell/window_layout.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The X headers come last: they define macros (None, Bool, Status) that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

using namespace std::chrono;
using namespace zrn::test;

namespace {

// An Xvfb on a display number it finds free itself, ended with this object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, ready[1], 3); // the copy is inherited
        char* argv[] = {
            const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"),   const_cast<char*>("3"),
            const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),          const_cast<char*>("-screen"),
            const_cast<char*>("0"),         const_cast<char*>("1280x1024x24"), nullptr};
        if (posix_spawnp(&pid, "Xvfb", &files, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(ready[1]);
        // The server writes its display number and a new line once it takes connections (it ends if it
        // cannot write the whole line).
        QByteArray number;
        pollfd written{ready[0], POLLIN, 0};
        char c = 0;
        while (pid > 0 && !number.endsWith('\n') &&
               ::poll(&written, 1, static_cast<int>(milliseconds(kPrompt).count())) == 1 &&
               ::read(ready[0], &c, 1) == 1)
            number += c;
        if (number.endsWith('\n')) name = ":" + number.trimmed();
        ::close(ready[0]);
    }
    ~VirtualDisplay() {
        if (pid > 0) end(SIGKILL);
    }
    void end(int signal = SIGTERM) {
        ::kill(pid, signal);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    pid_t pid = -1;
    QByteArray name; // empty when the server did not start
};

// The test's own connection to the display: it finds the program's window, clicks and waits for answers.
class Client {
public:
    explicit Client(const QByteArray& name) : display(XOpenDisplay(name.constData())) {
        if (!display) return;
        root = DefaultRootWindow(display);
        // The program answers a ping on the root window.
        XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    }
    ~Client() { close(); }
    // Before the server ends: a broken connection would end this process too.
    void close() {
        if (display) XCloseDisplay(display);
        display = nullptr;
    }

    // The program's main window: the largest viewable top-level window (there is no window manager).
    Window mainWindow(milliseconds limit) {
        for (const auto until = steady_clock::now() + limit; steady_clock::now() < until;
             std::this_thread::sleep_for(milliseconds(20))) {
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) continue;
            Window found = 0;
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
                    a.width >= zrn::px(zrn::layout::kClientWidth))
                    found = children[i];
            }
            XFree(children);
            if (found) return found;
        }
        return 0;
    }

    // A left click at a point of the window's client area (its menu bar lies above that area).
    void click(Window window, QPoint inClientArea) {
        XWindowAttributes a;
        XGetWindowAttributes(display, window, &a);
        const int clientTop = a.y + a.height - zrn::px(zrn::layout::kClientHeight);
        XTestFakeMotionEvent(display, -1, a.x + inClientArea.x(), clientTop + inClientArea.y(), CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }

    // Pings the window and waits for its answer: the program has handled every event sent before.
    bool ping(Window window, milliseconds limit) {
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        const Atom pingAtom = XInternAtom(display, "_NET_WM_PING", False);
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(pingAtom);
        event.xclient.data.l[1] = ++pings;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        for (const auto until = steady_clock::now() + limit; steady_clock::now() < until;) {
            while (XPending(display)) {
                XEvent answer;
                XNextEvent(display, &answer);
                if (answer.type == ClientMessage && answer.xclient.data.l[1] == pings) return true;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    Display* display;
    Window root = 0;
    long pings = 0;
};

QString storedValue(const QString& config, const QString& key) {
    return QSettings(storePath(config), QSettings::IniFormat).value("player1/" + key).toString();
}

} // namespace

class LostDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheSessionBeforeTheEnd_data() {
        QTest::addColumn<bool>("serverEnds");
        QTest::addRow("the server ends") << true;
        QTest::addRow("the client is killed") << false;
    }
    void savesTheSessionBeforeTheEnd() {
        QFETCH(bool, serverEnds);
        QTemporaryDir config;
        writeStore(config.path(), "[player1]\nbank=777\n");
        VirtualDisplay x;
        QVERIFY2(!x.name.isEmpty(), "Xvfb did not start");
        qputenv("DISPLAY", x.name);
        Client client(x.name);
        QVERIFY(client.display);
        LaunchedProgram program(config.path(), "xcb");
        QVERIFY(program.pid > 0);
        const Window window = client.mainWindow(kPrompt);
        QVERIFY(window);

        // NOTES: 5000 credits that only the session knows of.
        using namespace zrn::layout;
        client.click(window, QPoint(zrn::px(kNotes.left + kNotes.width / 2),
                                    zrn::px(kFrontPanel.top + kNotes.top + kNotes.height / 2)));
        // Two answers in turn: the click's events have reached the machine's handlers.
        QVERIFY(client.ping(window, kPrompt));
        QVERIFY(client.ping(window, kPrompt));

        if (serverEnds) {
            client.close();
            x.end();
        } else {
            XKillClient(client.display, window);
            XSync(client.display, False);
        }
        QVERIFY2(program.waitEnd(kPrompt), "the program outlives its display");
        QVERIFY(WIFEXITED(program.status));
        QCOMPARE(WEXITSTATUS(program.status), 1);
        QCOMPARE(storedValue(config.path(), "bank"), QString("5777"));
        QCOMPARE(storedValue(config.path(), "amountinvested"), QString("5000"));
    }
};

QTEST_GUILESS_MAIN(LostDisplayTest)
#include "lost_display_test.moc"
