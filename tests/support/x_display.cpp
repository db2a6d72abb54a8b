/*
 * Starts Xvfb with -displayfd, so the server picks a free display itself and reports its number
 * through a pipe, then opens the test's Xlib connection to it. The client finds the program's
 * window by polling the root's children, sends clicks through XTest, and uses _NET_WM_PING round
 * trips to learn when the program has handled them. ProgramOnDisplay relies on member order:
 * server first, then the connection, then the program started with DISPLAY set to that server,
 * then the window search.
 */
#include "x_display.h"

#include "launched_program.h"
#include "shell/widgets.h"
#include "shell/window_layout.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace zrn::test {

using namespace std::chrono;

// When the pipe cannot be made, pid and name stay unset, so ready() reports false.
VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The dup2 onto descriptor 3 clears close-on-exec on the copy, so the server keeps the write
    // end although both ends were made O_CLOEXEC; -displayfd 3 names that descriptor.
    posix_spawn_file_actions_adddup2(&files, ready[1], 3); // the copy is inherited
    char* argv[] = {
        const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"),   const_cast<char*>("3"),
        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),          const_cast<char*>("-screen"),
        const_cast<char*>("0"),         const_cast<char*>("1280x1024x24"), nullptr};
    if (posix_spawnp(&pid, "Xvfb", &files, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(ready[1]);
    // The server writes its display number and a new line once it takes connections (it ends if it cannot
    // write the whole line).
    QByteArray number;
    pollfd written{ready[0], POLLIN, 0};
    char c = 0;
    // One byte is read at a time, after at most kPrompt of waiting each; the loop stops at the new
    // line, a timeout, end of file or a failed spawn, and closing the write end above lets a
    // server that dies end the read at once.
    while (pid > 0 && !number.endsWith('\n') &&
           ::poll(&written, 1, static_cast<int>(milliseconds(kPrompt).count())) == 1 &&
           ::read(ready[0], &c, 1) == 1)
        number += c;
    // Example: "1\n" from the server gives the name ":1"; a line cut short leaves name empty.
    if (number.endsWith('\n')) name = ":" + number.trimmed();
    ::close(ready[0]);
}

// SIGKILL here, while end() defaults to signal 15; end() also reaps the server.
VirtualDisplay::~VirtualDisplay() {
    if (pid > 0) end(SIGKILL);
}

void VirtualDisplay::end(int signal) {
    ::kill(pid, signal);
    ::waitpid(pid, nullptr, 0);
    // pid -1 keeps the destructor from signalling the server a second time.
    pid = -1;
}

// display is null when the connection fails, and root then stays 0.
Client::Client(const QByteArray& name) : display(XOpenDisplay(name.constData())) {
    if (!display) return;
    root = DefaultRootWindow(display);
    // The program answers a ping on the root window.
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
}

void Client::close() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}

// Polls every 20 ms until the limit: the first child of the root that is viewable and at least the
// client width wide is returned; 0 means none turned up in time.
Window Client::mainWindow(milliseconds limit) {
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

void Client::click(Window window, QPoint inClientArea) {
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    // The client area is taken to be the bottom kClientHeight pixels of the window, which puts the
    // menu bar above it; the motion is on the current screen (-1), at the window's position plus
    // the offset.
    const int clientTop = a.y + a.height - zrn::px(zrn::layout::kClientHeight);
    XTestFakeMotionEvent(display, -1, a.x + inClientArea.x(), clientTop + inClientArea.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// data.l[1] carries a serial that grows with each ping, so a late answer to an earlier ping is not
// taken for this one; other events read while waiting are dropped.
bool Client::ping(Window window, milliseconds limit) {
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

bool Client::clickNotes(Window window) {
    using namespace zrn::layout;
    // The centre of NOTES, with its top offset by the front panel's top, in client-area pixels.
    click(window, QPoint(zrn::px(kNotes.left + kNotes.width / 2),
                         zrn::px(kFrontPanel.top + kNotes.top + kNotes.height / 2)));
    // Two answers in turn: the click's events have reached the machine's handlers.
    return ping(window, kPrompt) && ping(window, kPrompt);
}

namespace {

// Sets DISPLAY while program's arguments are built, so the LaunchedProgram constructed next starts
// on this server; x must already be constructed, as member order makes it.
const QString& onDisplay(const QByteArray& name, const QString& config) {
    qputenv("DISPLAY", name);
    return config;
}

} // namespace

ProgramOnDisplay::ProgramOnDisplay(const QString& config)
    : client(x.name), program(onDisplay(x.name, config), "xcb") {
    // The window search runs only when the server and the connection came up; otherwise window
    // stays 0 and ready() is false.
    if (!x.name.isEmpty() && client.display) window = client.mainWindow(kPrompt);
}

} // namespace zrn::test
