#include "platform/tween/TweenNode.h"

#include "platform/log/Log.h"
#include "platform/scene/EngineObject.h"

#include <algorithm>
#include <cmath>

TweenNode::~TweenNode() = default;

void TweenNode::SetDelay(float seconds) {
    if (m_started || m_nested) {
        Log::Warning("Tween: delay can only change before play begins and outside a sequence; ignored");
        return;
    }
    if (!(seconds >= 0.0f)) {
        Log::Warning("Tween: negative delay; using 0");
        seconds = 0.0f;
    }
    m_delay = seconds;
}

void TweenNode::SetLoops(int count, LoopType type) {
    if (m_started || m_nested) {
        Log::Warning("Tween: loops can only change before play begins and outside a sequence; ignored");
        return;
    }
    if (count == 0 || count < -1) {
        Log::Warning("Tween: loop count must be -1 (endless) or at least 1; playing once");
        count = 1;
    }
    m_loops = count;
    m_loopType = type;
}

void TweenNode::SetLink(const EngineObject& object) {
    m_link = object.LifeToken();
    m_hasLink = true;
    if (m_targetId == 0) m_targetId = object.InstanceId();
}

void TweenNode::SetUnscaled(bool unscaled) {
    if (m_nested) {
        Log::Warning("Tween: a tween inside a sequence runs on the sequence's clock; SetUpdate ignored");
        return;
    }
    m_unscaled = unscaled;
}

void TweenNode::Pause() {
    if (m_nested) {
        Log::Warning("Tween: pause the sequence, not a tween inside it; ignored");
        return;
    }
    m_paused = true;
}

void TweenNode::Play() {
    if (m_nested) {
        Log::Warning("Tween: play the sequence, not a tween inside it; ignored");
        return;
    }
    m_paused = false;
}

void TweenNode::Complete() {
    if (m_killed) return;
    if (m_nested) {
        Log::Warning("Tween: complete the sequence, not a tween inside it; ignored");
        return;
    }
    // Walking the timeline again from one of our own callbacks would corrupt it: finish once it returns.
    if (m_inPlay) {
        m_completeRequested = true;
        return;
    }
    CompleteNow();
}

void TweenNode::Advance(double dt) {
    if (m_killed || m_paused) return;
    if (LinkLost()) {
        Kill();
        return;
    }
    if (m_delayElapsed < m_delay) {
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay) return;
        // What is left of this frame after the delay goes to play.
        dt = m_delayElapsed - m_delay;
        m_delayElapsed = m_delay;
    }
    if (!EnsureStarted()) return;

    m_inPlay = true;
    const bool ended = PlayTo(m_elapsed + dt);
    m_inPlay = false;
    if (m_killed) return;
    if (m_completeRequested) {
        m_completeRequested = false;
        CompleteNow();
        return;
    }
    Fire(m_onUpdate);
    if (m_killed) return;
    if (ended) Finish();
}

bool TweenNode::EnsureStarted() {
    if (m_started) return !m_killed;
    m_started = true;
    Begin();
    if (m_killed) return false;
    Fire(m_onStart);
    return !m_killed;
}

void TweenNode::Finish() {
    Kill();
    // Moved out: a tween completes once, and the callback may be what holds the last reference to
    // things it captured.
    std::function<void()> onComplete = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (onComplete) onComplete();
}

void TweenNode::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    // A copy, so that a callback replacing itself through its handle does not destroy the running one.
    std::function<void()> copy = fn;
    copy();
}

void TweenNode::CompleteNow() {
    if (LinkLost()) {
        Kill();
        return;
    }
    if (!EnsureStarted()) return;
    if (m_loops < 0) {
        // Endless: finish at the end of the loop under way.
        const double loop = LoopDuration();
        const double done = loop > 0.0 ? std::floor(m_elapsed / loop) : 0.0;
        m_loops = static_cast<int>(std::min(done, 1.0e9)) + 1;
    }
    m_inPlay = true;
    PlayTo(HUGE_VAL);
    m_inPlay = false;
    if (m_killed) return;
    if (m_completeRequested) {
        m_completeRequested = false;
        CompleteNow();
        return;
    }
    Finish();
}
