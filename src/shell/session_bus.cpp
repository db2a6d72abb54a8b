#include "shell/session_bus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace zrn {

namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
// An address of no known kind: every connection to it fails at once, and nothing is launched.
constexpr const char* kNoBus = "disabled:";

// The bus library looks for the session bus here when the environment names none.
bool runtimeBusSocketExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat status = {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

void keepSessionBusFromStarting() {
    if (std::getenv(kAddress) || runtimeBusSocketExists()) return;
    ::setenv(kAddress, kNoBus, 1);
}

} // namespace zrn
