#pragma once

#include "platform/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <memory>

class EngineObject;
class TweenHandle;
class TweenSequence;

/// Weak handle to a sequence made by TweenManager::Sequence. Entries can be added only until the
/// manager's first Update after the sequence was created (the sequence starts playing then); later ones
/// are refused with a warning, and a refused tween plays on its own. Reads as inactive once the sequence
/// has completed or been killed. Setters chain. Main thread only.
class SequenceHandle {
public:
    SequenceHandle() = default;

    /// At the end of the timeline; the tween's own delay comes first. The sequence now owns the tween,
    /// which must have been created this frame and not be in another sequence.
    SequenceHandle& Append(const TweenHandle& tween);
    /// At `time` seconds from the sequence's start, overlapping whatever is there.
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    /// At the same position as the last tween, callback or interval added.
    SequenceHandle& Join(const TweenHandle& tween);
    /// Empty time at the end of the timeline.
    SequenceHandle& AppendInterval(float seconds);
    /// A call at the end of the timeline.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    /// A call at `time` seconds. Calls at equal times run in the order they were added.
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

    /// Before the sequence begins to play (a delay before its first entry).
    SequenceHandle& SetDelay(float seconds);
    /// `count` passes over the timeline, -1 for endless; Yoyo plays every second pass backward.
    SequenceHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    SequenceHandle& OnStart(std::function<void()> callback);
    SequenceHandle& OnUpdate(std::function<void()> callback);
    /// Once, when the last pass ends.
    SequenceHandle& OnComplete(std::function<void()> callback);
    SequenceHandle& SetLink(const EngineObject& object);
    SequenceHandle& SetTarget(uint64_t targetId);
    SequenceHandle& SetUpdate(bool unscaled);

    /// True while entries are still accepted (created this frame, not yet updated).
    bool AcceptsEntries() const;
    /// Seconds of one pass over the timeline; 0 once the sequence is gone.
    float Duration() const;

    /// Stops the sequence and its tweens. With `complete`, it first plays through to its end, firing every
    /// remaining callback in order, then OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenManager;
    explicit SequenceHandle(std::weak_ptr<TweenSequence> sequence) : m_sequence(std::move(sequence)) {}
    std::shared_ptr<TweenSequence> Live() const;
    /// The sequence for adding an entry; warns and returns null when it is gone.
    std::shared_ptr<TweenSequence> ForEntry() const;

    std::weak_ptr<TweenSequence> m_sequence;
};
