/*
 * Decides whether the machine is online by looking for a default route in the route table file,
 * without sending any traffic. The environment override comes first, then a recent answer, then a
 * fresh read.
 */
#include "platform/net/DesktopReachability.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

DesktopReachability::DesktopReachability(std::string routeTable) : m_routeTable(std::move(routeTable)) {}

bool DesktopReachability::HasDefaultRoute(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        // A line starting "eth0 00000000" counts; "lo 00000000" does not, and a line with fewer
        // than two fields is skipped.
        if (fields >> iface >> destination && iface != "lo" && destination == "00000000") return true;
    }
    return false;
}

bool DesktopReachability::IsReachable() {
    const char* offline = std::getenv("WICKMAW_OFFLINE");
    // Checked on each call ahead of the cached answer, so it applies at once.
    if (offline && std::string(offline) == "1") return false;
    const double now = MonotonicSeconds();
    // A negative m_checkedAt means no check yet. After a check at 10.0, a call at 10.4 reuses the
    // answer and one at 11.0 reads again.
    if (m_checkedAt >= 0.0 && now - m_checkedAt < 1.0) return m_reachable;
    m_checkedAt = now;
    std::ifstream file(m_routeTable);
    std::stringstream text;
    text << file.rdbuf();
    // A file that could not be opened is neither good nor at its end, so it counts as unreachable.
    m_reachable = file.good() || file.eof() ? HasDefaultRoute(text.str()) : false;
    return m_reachable;
}
