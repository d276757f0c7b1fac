#pragma once

#include <cstdint>
#include <functional>

/// Game time of one engine: scaled and unscaled deltas, the time scale and the fixed step.
/// Times are seconds. Scaled values freeze while the time scale is 0.
class GameTime {
public:
    /// Scaled frame time; the fixed step while inside the fixed-step phase.
    float DeltaTime() const { return m_inFixedStep ? FixedDeltaTime() : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Scaled frame time smoothed over recent frames.
    float SmoothDeltaTime() const { return m_smoothDeltaTime; }
    /// Scaled seconds since start (the fixed-step clock inside the fixed-step phase).
    double Time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    /// Scaled seconds since the last scene load.
    double TimeSinceLevelLoad() const { return Time() - m_levelLoadTime; }
    int64_t FrameCount() const { return m_frameCount; }

    float TimeScale() const { return m_timeScale; }
    /// Negative values are clamped to 0. Observers hear every change of value.
    void SetTimeScale(float scale);
    void SetOnTimeScaleChanged(std::function<void(float)> observer) { m_onTimeScale = std::move(observer); }

    /// Scaled seconds per fixed step (0.02 by default).
    float FixedDeltaTime() const { return m_fixedDeltaTime * m_timeScaleAtFrame; }
    float FixedStep() const { return m_fixedDeltaTime; }
    void SetFixedStep(float seconds) { m_fixedDeltaTime = seconds; }
    /// Longest scaled frame time: bigger frames are cut to it (and so are fixed steps per frame).
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }
    bool InFixedStep() const { return m_inFixedStep; }
    int64_t FixedStepCount() const { return m_fixedStepCount; }

    // Engine side.
    /// Starts a frame of `unscaledDelta` seconds; returns the number of fixed steps it holds.
    int BeginFrame(double unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep();
    /// A scene was loaded at this frame's load point.
    void MarkLevelLoad() { m_levelLoadTime = m_time; }

private:
    float m_timeScale = 1.0f;
    float m_timeScaleAtFrame = 1.0f;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_smoothDeltaTime = 0.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedTime = 0.0;
    double m_levelLoadTime = 0.0;
    double m_fixedAccumulator = 0.0;
    int64_t m_frameCount = 0;
    int64_t m_fixedStepCount = 0;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    bool m_inFixedStep = false;
    bool m_smoothStarted = false;
    std::function<void(float)> m_onTimeScale;
};
