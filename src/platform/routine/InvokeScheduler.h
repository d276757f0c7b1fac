#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameTime;

/// Delayed and repeating calls in scaled game time, each with an owner (its behaviour) and
/// the owner's life token: a call whose owner is gone never runs.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const GameTime& time) : m_time(time) {}

    /// Calls `fn` once after `delay` scaled seconds; returns an id for Cancel.
    uint64_t Invoke(std::function<void()> fn, double delay, const void* owner, std::weak_ptr<const void> life);
    /// Calls `fn` after `delay`, then every `rate` scaled seconds (rate <= 0 calls it once).
    uint64_t InvokeRepeating(std::function<void()> fn, double delay, double rate, const void* owner,
                             std::weak_ptr<const void> life);
    void Cancel(uint64_t id);
    void CancelAll(const void* owner);
    bool IsInvoking(const void* owner) const;
    /// Runs the calls that are due (update phase), in the order they fall due.
    void Update();

private:
    struct Entry {
        uint64_t id;
        std::function<void()> fn;
        double dueTime;
        double rate;
        const void* owner;
        std::weak_ptr<const void> life;
        bool cancelled = false;
    };

    const GameTime& m_time;
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
};
