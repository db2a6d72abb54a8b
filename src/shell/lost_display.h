#pragma once
#include <functional>

namespace zrn {

// Qt's X11 backend ends the process (exit code 1, no unwinding) as soon as it finds its connection to the
// display broken: the X server ended, the client was killed, the session logged out. It warns first, on the
// user-interface thread; while this object lives, that warning runs `save` there and the process then ends
// at once with code 1.
class SaveOnLostDisplay {
public:
    explicit SaveOnLostDisplay(std::function<void()> save);
    ~SaveOnLostDisplay();
    SaveOnLostDisplay(const SaveOnLostDisplay&) = delete;
    SaveOnLostDisplay& operator=(const SaveOnLostDisplay&) = delete;
};

} // namespace zrn
