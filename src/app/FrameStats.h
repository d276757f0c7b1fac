#pragma once

#include <chrono>

class Engine;

/// Traces "frame_stats" every kFrames frames: the mean and the longest time of the game's own frame
/// step in milliseconds (`step_ms_mean`, `step_ms_max`), and frames a second of real time (`fps`).
class FrameStats {
public:
    static constexpr int kFrames = 60;

    /// Call once a frame with the time the step took.
    void Add(Engine& engine, std::chrono::steady_clock::duration step);

private:
    int m_frames = 0;
    double m_sumMs = 0.0;
    double m_maxMs = 0.0;
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
};
