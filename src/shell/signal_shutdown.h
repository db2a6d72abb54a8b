#pragma once
#include <QObject>
#include <functional>

namespace zrn {

// Runs the given shutdown on the user-interface thread when SIGTERM, SIGINT or SIGHUP arrives.
void shutdownOnSignals(QObject* owner, std::function<void()> shutdown);

} // namespace zrn
