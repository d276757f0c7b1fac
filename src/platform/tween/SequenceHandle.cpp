/*
 * Forwards calls to a sequence it does not own: a call first turns the weak pointer into a shared
 * one through Live, then acts if the sequence is still active. Calls that add an entry go through
 * ForEntry, which warns when the sequence is gone; the other setters and the controls then do
 * nothing, without a warning. Setters return the handle either way, so a chain carries on after
 * the sequence has ended.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"

// A sequence can still be in memory after it has ended, so a successful lock is not enough; both
// cases come back as null.
std::shared_ptr<TweenSequence> SequenceHandle::Live() const {
    std::shared_ptr<TweenSequence> sequence = m_sequence.lock();
    return sequence && sequence->IsActive() ? sequence : nullptr;
}

std::shared_ptr<TweenSequence> SequenceHandle::ForEntry() const {
    auto sequence = Live();
    if (!sequence) Log::Warning("Tween: the sequence is gone; entry ignored");
    return sequence;
}

// The tween is looked up only once the sequence is found, and a tween that has already ended is
// passed on as null.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (auto s = ForEntry()) s->Append(tween.Live());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (auto s = ForEntry()) s->Insert(time, tween.Live());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto s = ForEntry()) s->Join(tween.Live());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto s = ForEntry()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto s = ForEntry()) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
    if (auto s = ForEntry()) s->InsertCallback(time, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::SetDelay(float seconds) {
    if (auto s = Live()) s->SetDelay(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int count, LoopType type) {
    if (auto s = Live()) s->SetLoops(count, type);
    return *this;
}

SequenceHandle& SequenceHandle::OnStart(std::function<void()> callback) {
    if (auto s = Live()) s->SetOnStart(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::OnUpdate(std::function<void()> callback) {
    if (auto s = Live()) s->SetOnUpdate(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->SetOnComplete(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::SetLink(const EngineObject& object) {
    if (auto s = Live()) s->SetLink(object);
    return *this;
}

SequenceHandle& SequenceHandle::SetTarget(uint64_t targetId) {
    if (auto s = Live()) s->SetTarget(targetId);
    return *this;
}

SequenceHandle& SequenceHandle::SetUpdate(bool unscaled) {
    if (auto s = Live()) s->SetUnscaled(unscaled);
    return *this;
}

bool SequenceHandle::AcceptsEntries() const {
    auto s = Live();
    return s && s->AcceptsEntries();
}

float SequenceHandle::Duration() const {
    auto s = Live();
    return s ? static_cast<float>(s->Duration()) : 0.0f;
}

// With `complete` set, Complete does all the work and the sequence's own Kill is not called from
// here.
void SequenceHandle::Kill(bool complete) {
    if (complete) {
        Complete();
    } else if (auto s = Live()) {
        s->Kill();
    }
}

// The local shared pointer keeps the sequence alive until the call returns, even if a callback
// drops its last other owner.
void SequenceHandle::Complete() {
    if (auto s = Live()) s->Complete();
}

void SequenceHandle::Pause() {
    if (auto s = Live()) s->Pause();
}

void SequenceHandle::Play() {
    if (auto s = Live()) s->Play();
}

bool SequenceHandle::IsActive() const {
    return Live() != nullptr;
}

bool SequenceHandle::IsPlaying() const {
    auto s = Live();
    return s && s->IsPlaying();
}
