#pragma once
#include <QObject>
#include <functional>

namespace zrn {

// Takes over SIGTERM, SIGINT and SIGHUP. Call it first in main, before any thread starts, so that no library
// installs handlers of its own. Until shutdownOnSignals is called, such a signal ends the process at once:
// there is nothing to save yet.
void catchTerminationSignals();

// From now on SIGTERM, SIGINT and SIGHUP run the given shutdown on the user-interface thread.
void shutdownOnSignals(QObject* owner, std::function<void()> shutdown);

} // namespace zrn
