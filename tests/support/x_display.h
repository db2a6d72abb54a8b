#pragma once
// A real X server for tests of the program itself, and the test's own connection to it: it finds the
// program's window, clicks into it and waits until the program has handled what it was sent.
#include "launched_program.h"

#include <QByteArray>
#include <QPoint>
#include <chrono>
#include <sys/types.h>

// As Xlib declares them; its header is left to the files that include Qt's first, since it defines macros
// (None, Bool, Status) that clash with Qt's names.
typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;

namespace zrn::test {

// An Xvfb on a display number it finds free itself, ended with this object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    void end(int signal = 15);

    pid_t pid = -1;
    QByteArray name; // empty when the server did not start
};

// The test's own connection to the display: it finds the program's window, clicks and waits for answers.
class Client {
public:
    explicit Client(const QByteArray& name);
    ~Client() { close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // Before the server ends: a broken connection would end this process too.
    void close();

    // The program's main window: the largest viewable top-level window (there is no window manager).
    Window mainWindow(std::chrono::milliseconds limit);
    // A left click at a point of the window's client area (its menu bar lies above that area).
    void click(Window window, QPoint inClientArea);
    // Pings the window and waits for its answer: the program has handled every event sent before.
    bool ping(Window window, std::chrono::milliseconds limit);
    // A click on NOTES, answered: its credit is the session's.
    bool clickNotes(Window window);

    Display* display;
    Window root = 0;
    long pings = 0;
};

// The program started on an X server of its own, its window found by the test's connection.
class ProgramOnDisplay {
public:
    explicit ProgramOnDisplay(const QString& config);
    // The server runs, the connection is open and the program shows its window.
    bool ready() const { return !x.name.isEmpty() && client.display && program.pid > 0 && window; }

    VirtualDisplay x;
    Client client;
    LaunchedProgram program;
    Window window = 0;
};

} // namespace zrn::test
