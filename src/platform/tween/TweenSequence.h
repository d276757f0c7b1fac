#pragma once

#include "platform/tween/TweenNode.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Tween;

/// A timeline of tweens and callbacks that plays as one unit. Entries are accepted until the manager's
/// first Update after creation; from then on the timeline is fixed. Internal to the tween library: game
/// code holds a SequenceHandle.
class TweenSequence final : public TweenNode {
public:
    /// Each returns false (after a warning) when the entry is refused; a refused tween keeps playing on its
    /// own. Times are seconds from the sequence's start; a tween's own delay comes on top of its position.
    bool Append(const std::shared_ptr<Tween>& tween);
    bool Insert(float time, const std::shared_ptr<Tween>& tween);
    /// At the position of the last tween, callback or interval added (0 for the first).
    bool Join(const std::shared_ptr<Tween>& tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float time, std::function<void()> callback);

    /// True while entries can still be added: alive, not yet taken up by the manager, not yet played.
    bool AcceptsEntries() const { return IsActive() && !IsTakenUp() && !m_started; }
    /// Seconds of one loop.
    double Duration() const { return m_duration; }

    void Kill() override;

protected:
    double LoopDuration() const override { return m_duration; }
    void Begin() override;
    bool PlayTo(double to) override;

private:
    enum class EntryState { Waiting, Running, Done };
    enum class EventKind { Start, End, Callback };

    struct Entry {
        std::shared_ptr<Tween> tween; ///< Null for a callback.
        std::function<void()> callback;
        double start = 0.0;  ///< When play of the tween begins (its delay included), or the callback time.
        double length = 0.0; ///< Seconds of play of the tween; 0 for a callback.
        EntryState state = EntryState::Waiting;
    };

    struct Event {
        double time;
        int entry;
        EventKind kind;
    };

    bool CheckOpen() const;
    bool AddTween(double position, const std::shared_ptr<Tween>& tween);
    bool AddCallback(double time, std::function<void()> callback);
    void StartLoop(int loop);
    /// Moves the play head of the current loop to `loopTime` seconds (loop-local, in play direction),
    /// handling every event passed on the way in time order.
    void RunLoopTo(double loopTime);
    /// Shows every running tween at timeline time `time`.
    void MoveRunning(double time, bool fireUpdate);
    void Handle(const Event& event);

    std::vector<Entry> m_entries;
    std::vector<Event> m_events;
    double m_duration = 0.0;
    double m_lastPosition = 0.0;
    size_t m_cursor = 0;
    int m_completedLoops = 0;
    bool m_backward = false;
};
