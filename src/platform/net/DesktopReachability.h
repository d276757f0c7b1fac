#pragma once

#include "platform/net/Reachability.h"

#include <string>

/// Reachable while the system has a default route (Linux: a zero destination in /proc/net/route) and
/// WICKMAW_OFFLINE is not set to 1. Asks the system at most once a second.
class DesktopReachability final : public Reachability {
public:
    explicit DesktopReachability(std::string routeTable = "/proc/net/route");
    bool IsReachable() override;

    /// Whether a route table's text has a default route.
    static bool HasDefaultRoute(const std::string& table);

private:
    std::string m_routeTable;
    double m_checkedAt = -1.0;
    bool m_reachable = false;
};
