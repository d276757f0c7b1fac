/*
 * Collects work under a mutex and runs it in posting order on the thread that drains it.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/scene/Engine.h"

MainThreadQueue& MainThreadQueue::Of(Engine& engine) {
    return engine.Subsystems().Get<MainThreadQueue>();
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Work runs after the lock is released, so it can call Post without deadlock.
        batch.swap(m_pending);
    }
    for (auto& work : batch) work();
}
