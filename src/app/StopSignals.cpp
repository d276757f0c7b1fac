/*
 * Points SIGINT and SIGTERM at one handler that does nothing but set an atomic flag; nothing
 * clears it, so Requested stays true after the first signal.
 */
#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

namespace {
std::atomic<bool> g_requested{false};

void OnStopSignal(int) { g_requested = true; }
} // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::Requested() { return g_requested; }
