/*
 * Adds up the time of each frame step and, on every 60th frame, emits the figures as one trace
 * event and starts afresh.
 */
#include "app/FrameStats.h"

#include "platform/scene/Engine.h"

#include <algorithm>

void FrameStats::Add(Engine& engine, std::chrono::steady_clock::duration step) {
    const double ms = std::chrono::duration<double, std::milli>(step).count();
    m_sumMs += ms;
    m_maxMs = std::max(m_maxMs, ms);
    if (++m_frames < kFrames) return;
    const auto now = std::chrono::steady_clock::now();
    // Real time since the last reset, waits between frames included: 60 frames in 1.2 s give 50
    // fps.
    const double seconds = std::chrono::duration<double>(now - m_since).count();
    engine.Trace().Emit("frame_stats", {{"frames", int64_t(m_frames)},
                                        {"step_ms_mean", m_sumMs / m_frames},
                                        {"step_ms_max", m_maxMs},
                                        {"fps", seconds > 0.0 ? m_frames / seconds : 0.0}});
    *this = FrameStats();
}
