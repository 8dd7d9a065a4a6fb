#include "stop_signals.h"

#include <signal.h>

#include <csignal>

namespace cli {
namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnStopSignal(int signal) { g_signal = signal; }
}  // namespace

void InstallStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    // Interrupted writes of the trace resume instead of failing.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A write past the file-size limit (ulimit -f) fails with EFBIG and is reported like a full
    // disk, instead of killing the process before the trace and the saves are closed.
    std::signal(SIGXFSZ, SIG_IGN);
}

int StopSignal() { return g_signal; }

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace cli
