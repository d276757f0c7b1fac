/*
 * Keeps a flat list of timed calls and runs the due ones from Update. Cancelling only marks an
 * entry, so a running call can cancel itself or others; Update erases marked and expired entries
 * at its end. Ids only grow, which lets Update tell old entries from new ones.
 */
#include "platform/routine/InvokeScheduler.h"

#include "platform/time/GameTime.h"

#include <algorithm>

uint64_t InvokeScheduler::Invoke(std::function<void()> fn, double delay, const void* owner,
                                 std::weak_ptr<const void> life) {
    return InvokeRepeating(std::move(fn), delay, 0.0, owner, std::move(life));
}

uint64_t InvokeScheduler::InvokeRepeating(std::function<void()> fn, double delay, double rate, const void* owner,
                                          std::weak_ptr<const void> life) {
    uint64_t id = m_nextId++;
    m_entries.push_back({id, std::move(fn), m_time.Time() + std::max(delay, 0.0), rate, owner, std::move(life)});
    return id;
}

void InvokeScheduler::Cancel(uint64_t id) {
    for (auto& e : m_entries)
        if (e.id == id) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const void* owner) {
    for (auto& e : m_entries)
        if (e.owner == owner) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const void* owner) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [owner](const Entry& e) { return e.owner == owner && !e.cancelled && !e.life.expired(); });
}

void InvokeScheduler::Update() {
    constexpr double kTolerance = 1e-6;
    double now = m_time.Time();
    // Without this bound, a call that schedules itself again with zero delay would keep the loop
    // going forever.
    uint64_t firstNew = m_nextId;
    // Due calls run in due order; calls added while running wait for the next update.
    for (;;) {
        Entry* next = nullptr;
        for (auto& e : m_entries)
            if (e.id < firstNew && !e.cancelled && !e.life.expired() && e.dueTime <= now + kTolerance && (!next || e.dueTime < next->dueTime))
                next = &e;
        if (!next) break;
        // `fn` is copied and the entry settled before the call, because the call may add entries
        // and reallocate the vector, leaving `next` dangling.
        std::function<void()> fn = next->fn;
        if (next->rate > 0.0) {
            // Stepping from the old due time avoids drift and catches up: due at 1.0 with rate 0.1
            // and now 1.25, it runs for 1.0, 1.1 and 1.2.
            next->dueTime += next->rate;
        } else {
            next->cancelled = true;
        }
        fn();
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.cancelled || e.life.expired(); });
}
