/*
 * Measures steady-clock time between calls; the first has nothing to measure from, so it returns
 * 1/60 s.
 */
#include "platform/time/Clock.h"

double RealClock::FrameDelta() {
    auto now = std::chrono::steady_clock::now();
    if (!m_started) {
        m_started = true;
        m_last = now;
        return 1.0 / 60.0;
    }
    double delta = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return delta;
}
