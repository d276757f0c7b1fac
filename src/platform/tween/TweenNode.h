#pragma once

#include "platform/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <memory>

class EngineObject;

/// What a value tween and a sequence share: delay, loops, callbacks, link, pause and kill state.
/// Owned by the TweenManager, or by a sequence once it has been added to one. Game code never holds
/// one directly: it holds a TweenHandle or SequenceHandle. Main thread only.
class TweenNode {
public:
    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode();

    /// Seconds to wait before play begins. Refused (warning) once play has begun or when nested.
    void SetDelay(float seconds);
    /// `count` loops, -1 for endless. Refused (warning) once play has begun or when nested.
    void SetLoops(int count, LoopType type);
    void SetOnStart(std::function<void()> fn) { m_onStart = std::move(fn); }
    void SetOnUpdate(std::function<void()> fn) { m_onUpdate = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }
    /// Ties the node to `object`: once it is destroyed the node is killed without callbacks.
    /// Also makes the object's InstanceId the target id if none was set.
    void SetLink(const EngineObject& object);
    /// Id used by TweenManager::Kill(targetId); 0 means none.
    void SetTarget(uint64_t targetId) { m_targetId = targetId; }
    /// Unscaled nodes advance by the manager's unscaled delta. Ignored (warning) when nested.
    void SetUnscaled(bool unscaled);

    void Pause();
    void Play();
    /// Stops the node for good; no callbacks fire. Nested nodes are skipped by their sequence from then on;
    /// a sequence takes its nested tweens with it.
    virtual void Kill() { m_killed = true; }
    /// Jumps to the end (the end of the current loop when endless), firing OnStart if play had not begun
    /// and then OnComplete, and kills the node. Refused (warning) when nested.
    void Complete();

    /// Not completed, not killed, and its linked object (if any) still alive.
    bool IsActive() const { return !m_killed && !LinkLost(); }
    bool IsPlaying() const { return IsActive() && !m_paused; }
    bool IsNested() const { return m_nested; }
    bool IsUnscaled() const { return m_unscaled; }
    uint64_t TargetId() const { return m_targetId; }
    int Loops() const { return m_loops; }
    LoopType GetLoopType() const { return m_loopType; }
    float Delay() const { return m_delay; }

    /// Manager use: true from the first manager Update after creation.
    bool IsTakenUp() const { return m_takenUp; }
    void MarkTakenUp() { m_takenUp = true; }
    /// Sequence use: the node now belongs to a sequence and is not updated on its own.
    void MarkNested() { m_nested = true; }

    /// Manager use: steps a top-level node by `dt` seconds (delay first, then play).
    void Advance(double dt);

protected:
    /// Seconds of one loop (0 or more).
    virtual double LoopDuration() const = 0;
    /// Called once, when play first begins (after the delay).
    virtual void Begin() {}
    /// Moves play time (seconds since play began, delay excluded) forward to `to`. Returns true once the
    /// last loop has ended. Must stop early, returning false, when Halted() turns true.
    virtual bool PlayTo(double to) = 0;

    /// The linked object is gone.
    bool LinkLost() const { return m_hasLink && m_link.expired(); }
    /// Kill or Complete was asked for while playing: stop walking the timeline.
    bool Halted() const { return m_killed || m_completeRequested; }
    /// Begins play if it has not begun: Begin, then OnStart. Returns false if that killed the node.
    bool EnsureStarted();
    /// Marks the node finished (dead) and fires OnComplete.
    void Finish();
    static void Fire(const std::function<void()>& fn);

    double m_elapsed = 0.0; ///< Play time so far, seconds, delay excluded.
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_started = false;
    bool m_nested = false;
    std::function<void()> m_onStart;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;

private:
    void CompleteNow();

    double m_delayElapsed = 0.0;
    float m_delay = 0.0f;
    uint64_t m_targetId = 0;
    std::weak_ptr<const void> m_link;
    bool m_hasLink = false;
    bool m_unscaled = false;
    bool m_paused = false;
    bool m_killed = false;
    bool m_takenUp = false;
    bool m_inPlay = false;
    bool m_completeRequested = false;
};
