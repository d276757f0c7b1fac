/*
 * Passes settings and controls on to a tween held by weak pointer, so a handle does not keep its
 * tween alive. Access goes through Live, which gives a shared pointer for the length of the call,
 * or null once the tween has ended, and the call is then dropped without a warning. Setters return
 * the handle in both cases, so chains stay valid.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Tween.h"

// Something else may still own a tween that has ended, so it must be active as well as in memory.
std::shared_ptr<Tween> TweenHandle::Live() const {
    std::shared_ptr<Tween> tween = m_tween.lock();
    return tween && tween->IsActive() ? tween : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Live()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Live()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto t = Live()) t->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::From() {
    if (auto t = Live()) t->From();
    return *this;
}

// Fills the first component only; the tween reads no more components than it was created with, so
// a one-component tween ignores the zeros.
TweenHandle& TweenHandle::From(float startValue) {
    return From(TweenValue{startValue, 0.0f, 0.0f, 0.0f});
}

TweenHandle& TweenHandle::From(const TweenValue& startValue) {
    if (auto t = Live()) t->From(startValue);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto t = Live()) t->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (auto t = Live()) t->SetOnStart(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto t = Live()) t->SetOnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = Live()) t->SetOnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::SetLink(const EngineObject& object) {
    if (auto t = Live()) t->SetLink(object);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(uint64_t targetId) {
    if (auto t = Live()) t->SetTarget(targetId);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (auto t = Live()) t->SetUnscaled(unscaled);
    return *this;
}

// The two paths exclude each other: with `complete` set, the tween's own Kill is not called from
// here.
void TweenHandle::Kill(bool complete) {
    if (complete) {
        Complete();
    } else if (auto t = Live()) {
        t->Kill();
    }
}

void TweenHandle::Complete() {
    if (auto t = Live()) t->Complete();
}

void TweenHandle::Pause() {
    if (auto t = Live()) t->Pause();
}

void TweenHandle::Play() {
    if (auto t = Live()) t->Play();
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    auto t = Live();
    return t && t->IsPlaying();
}
