#pragma once

#include <string>

class Engine;

/// With WICKMAW_STARTUP_TIMES set, prints "startup: <scene> <ms>" to standard error after the first
/// frame of each scene, in milliseconds of the system clock since the epoch, for bench/startup.
class StartupTimes {
public:
    StartupTimes();
    /// Call after each finished (presented) frame.
    void AfterFrame(Engine& engine);

private:
    bool m_enabled = false;
    std::string m_lastScene;
};
