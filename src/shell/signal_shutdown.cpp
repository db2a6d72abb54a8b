#include "shell/signal_shutdown.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zrn {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};
std::atomic<bool> windowReady{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

void onSignal(int number) {
    if (!windowReady.load()) {
        // Die of the signal itself, as if no handler had been installed.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    // Nobody reads after the first byte: a full socket must not block the handler (EAGAIN is ignored; one
    // unread byte is all the shutdown needs).
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

void catchTerminationSignals() {
    if (signalPipe[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return; // the signals keep their default: they end the process
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        sigaction(s, &action, nullptr);
}

void shutdownOnSignals(QObject* owner, std::function<void()> shutdown) {
    catchTerminationSignals();
    if (signalPipe[1] < 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, shutdown] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        shutdown();
    });
    windowReady = true;
}

} // namespace zrn
