#pragma once

#include "platform/scene/EngineSubsystem.h"

#include <functional>
#include <mutex>
#include <vector>

class Engine;

/// Work handed to the main thread: any thread posts, the frame's Update phase runs what was posted before
/// it began (work posted while draining waits for the next frame). How the service clients' completions
/// (remote configuration, adverts, review, notifications) reach game state.
class MainThreadQueue final : public EngineSubsystem {
public:
    static MainThreadQueue& Of(Engine& engine);

    /// Thread-safe.
    void Post(std::function<void()> work);
    /// Runs the work posted so far, in order (main thread).
    void Drain();
    void Update() override { Drain(); }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};
