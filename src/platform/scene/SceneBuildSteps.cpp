/*
 * Keeps a first-in, first-out queue of steps and waits, drained either in one call or in slices
 * that stop on a time budget or an unfinished wait.
 */
#include "platform/scene/SceneBuildSteps.h"

void SceneBuildSteps::Then(std::function<void()> step) {
    m_steps.push_back({std::move(step), nullptr});
}

void SceneBuildSteps::WaitFor(std::function<bool()> done) {
    m_steps.push_back({nullptr, std::move(done)});
}

void SceneBuildSteps::RunAll() {
    // A step may queue more; they run in this call too.
    while (!m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        if (step.run) step.run();
    }
}

bool SceneBuildSteps::Advance(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!m_steps.empty()) {
        Step& next = m_steps.front();
        if (next.done) {
            // An unfinished wait stays at the front, so the next call asks it again.
            if (!next.done()) return false;
            m_steps.pop_front();
            continue;
        }
        Step step = std::move(next);
        m_steps.pop_front();
        step.run();
        // Checked only after a step has run: even a zero budget completes one, and a long step
        // overruns it.
        if (std::chrono::steady_clock::now() >= until) break;
    }
    return m_steps.empty();
}
