#pragma once

/// The processors this process may run on.
class Processors {
public:
    /// Cores the process is allowed (its affinity, so a run pinned to two gets 2), at least 1.
    static int Usable();
};
