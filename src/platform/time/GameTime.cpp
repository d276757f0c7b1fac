#include "platform/time/GameTime.h"

#include <algorithm>

void GameTime::SetTimeScale(float scale) {
    scale = std::max(scale, 0.0f);
    if (scale == m_timeScale) return;
    m_timeScale = scale;
    if (m_onTimeScale) m_onTimeScale(scale);
}

int GameTime::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.0);
    ++m_frameCount;
    m_unscaledDeltaTime = static_cast<float>(unscaledDelta);
    m_unscaledTime += unscaledDelta;
    m_timeScaleAtFrame = m_timeScale;

    double scaled = std::min(unscaledDelta * m_timeScale, static_cast<double>(m_maximumDeltaTime));
    m_deltaTime = static_cast<float>(scaled);
    m_time += scaled;

    // Exponential smoothing; the first frame seeds it.
    constexpr float kSmoothing = 0.2f;
    if (!m_smoothStarted) {
        m_smoothDeltaTime = m_deltaTime;
        m_smoothStarted = true;
    } else {
        m_smoothDeltaTime += (m_deltaTime - m_smoothDeltaTime) * kSmoothing;
    }

    // Fixed steps run on the same scaled time, at most a maximum frame's worth.
    if (m_timeScale <= 0.0f) return 0;
    m_fixedAccumulator += scaled;
    double step = static_cast<double>(m_fixedDeltaTime) * m_timeScale;
    int steps = 0;
    // A small tolerance keeps 0.02 s of summed 1/60 s frames from slipping a step.
    while (m_fixedAccumulator + 1e-9 >= step) {
        m_fixedAccumulator -= step;
        ++steps;
    }
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;
    return steps;
}

void GameTime::BeginFixedStep() {
    m_inFixedStep = true;
    m_fixedTime += static_cast<double>(m_fixedDeltaTime) * m_timeScaleAtFrame;
    ++m_fixedStepCount;
}

void GameTime::EndFixedStep() { m_inFixedStep = false; }
