#pragma once

/// Whether the internet can be reached, as the platform reports it. Main thread.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() = 0;
};
