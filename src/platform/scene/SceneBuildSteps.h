#pragma once

#include <chrono>
#include <deque>
#include <functional>

/// What is left of a scene's build once its builder has returned: steps run in order, all at once or
/// spread over frames (SceneManager::SetBuildInSteps). A wait holds the steps after it until its job,
/// running elsewhere, is done.
class SceneBuildSteps {
public:
    /// Runs `step` after the steps queued before it.
    void Then(std::function<void()> step);
    /// Holds the later steps until `done` answers true. Spread over frames it is asked once a frame
    /// (it may do a share of the job itself); built at once it is not asked, and the step that needs
    /// the job's result waits for it.
    void WaitFor(std::function<bool()> done);

    bool Empty() const { return m_steps.empty(); }
    /// Runs every step now, waits skipped.
    void RunAll();
    /// Runs steps until `budget` has gone by, a wait is not over, or none is left. True when none is left.
    bool Advance(std::chrono::steady_clock::duration budget);

private:
    struct Step {
        std::function<void()> run;
        std::function<bool()> done;
    };
    std::deque<Step> m_steps;
};
