#pragma once

#include <chrono>

/// Source of frame durations for the engine (seconds of real, unscaled time).
class Clock {
public:
    virtual ~Clock() = default;
    /// Unscaled seconds since the previous call (the first call returns the nominal step).
    virtual double FrameDelta() = 0;
};

/// Wall-clock frames: measures the time between calls.
class RealClock final : public Clock {
public:
    double FrameDelta() override;

private:
    std::chrono::steady_clock::time_point m_last{};
    bool m_started = false;
};

/// Fixed frames for tests and headless runs: every frame lasts exactly `Step()` seconds.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : m_step(step) {}
    double FrameDelta() override { return m_step; }
    double Step() const { return m_step; }
    void SetStep(double step) { m_step = step; }

private:
    double m_step;
};
