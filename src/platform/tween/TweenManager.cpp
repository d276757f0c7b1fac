/*
 * Creates tweens and sequences, steps them frame by frame and kills them in bulk. To and Sequence
 * put each new node in m_pending, and the next Update moves it to m_nodes, advances that list and
 * finally drops the dead. A tween added to a sequence before that Update never enters m_nodes and
 * lives on through the sequence's own pointer. KillAll, Kill and TweenCount look at both lists, so
 * they also cover nodes that no Update has seen yet.
 */
#include "platform/tween/TweenManager.h"

#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

#include <algorithm>
#include <cassert>

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                             float duration) {
    // This has to be tested here: the lambdas built below are never empty themselves, so the same
    // test in the other overload could not notice an empty getter or setter inside them.
    if (!getter || !setter) {
        Log::Warning("Tween: To needs a getter and a setter; no tween made");
        return {};
    }
    // A single float travels in element 0 of a TweenValue, with a component count of 1.
    return To(
        [get = std::move(getter)] {
            return TweenValue{get(), 0.0f, 0.0f, 0.0f};
        },
        [set = std::move(setter)](const TweenValue& value) { set(value[0]); }, 1,
        TweenValue{endValue, 0.0f, 0.0f, 0.0f}, duration);
}

TweenHandle TweenManager::To(TweenValueGetter getter, TweenValueSetter setter, int components,
                             const TweenValue& endValue, float duration) {
    if (!getter || !setter) {
        Log::Warning("Tween: To needs a getter and a setter; no tween made");
        return {};
    }
    if (components < 1 || components > kTweenMaxComponents) {
        Log::Warning("Tween: a tween drives 1 to 4 floats; clamped");
        components = std::clamp(components, 1, kTweenMaxComponents);
    }
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0.
    if (!(duration >= 0.0f)) {
        Log::Warning("Tween: negative duration; using 0");
        duration = 0.0f;
    }
    auto tween = std::make_shared<Tween>(std::move(getter), std::move(setter), components, endValue, duration,
                                         m_defaultEase);
    m_pending.push_back(tween);
    return TweenHandle(tween);
}

SequenceHandle TweenManager::Sequence() {
    auto sequence = std::make_shared<TweenSequence>();
    m_pending.push_back(sequence);
    return SequenceHandle(sequence);
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (m_updating) {
        assert(!"TweenManager::Update called from inside a tween callback");
        Log::Error("Tween: Update called from inside a tween callback; ignored");
        return;
    }
    if (!(scaledDeltaTime >= 0.0f) || !(unscaledDeltaTime >= 0.0f)) {
        Log::Warning("Tween: negative or invalid delta time; using 0");
        // Each delta is judged on its own, so a bad scaled delta does not stop unscaled tweens, or
        // the other way round.
        scaledDeltaTime = scaledDeltaTime >= 0.0f ? scaledDeltaTime : 0.0f;
        unscaledDeltaTime = unscaledDeltaTime >= 0.0f ? unscaledDeltaTime : 0.0f;
    }
    m_updating = true;

    // What was created since the last Update joins now; from here on a sequence takes no entries.
    // Tweens that went into a sequence are its own and drop out of the manager's list.
    for (const std::shared_ptr<TweenNode>& node : m_pending) {
        if (node->IsNested()) continue;
        node->MarkTakenUp();
        // A node killed or completed before its first Update is dropped here and never advanced.
        if (node->IsActive()) m_nodes.push_back(node);
    }
    m_pending.clear();

    // Only up to the count at the start: whatever callbacks create goes to m_pending for the next
    // Update, so m_nodes does not change while it is walked.
    const size_t count = m_nodes.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode& node = *m_nodes[i];
        // Tested at each step because a callback run by an earlier node may have killed this one.
        if (!node.IsActive()) continue;
        node.Advance(node.IsUnscaled() ? unscaledDeltaTime : scaledDeltaTime);
    }

    // Dead nodes are removed only after the walk; erasing during it would shift the indices and
    // could destroy the node whose callback is running.
    std::erase_if(m_nodes, [](const std::shared_ptr<TweenNode>& node) { return !node->IsActive(); });
    m_updating = false;
}

// The copied pointers keep the nodes alive and the walk valid while callbacks add to m_pending.
std::vector<std::shared_ptr<TweenNode>> TweenManager::TopLevelSnapshot() const {
    std::vector<std::shared_ptr<TweenNode>> nodes;
    nodes.reserve(m_nodes.size() + m_pending.size());
    for (const auto* list : {&m_nodes, &m_pending}) {
        for (const std::shared_ptr<TweenNode>& node : *list) {
            if (node->IsActive() && !node->IsNested()) nodes.push_back(node);
        }
    }
    return nodes;
}

void TweenManager::KillAll(bool complete) {
    // A snapshot: OnComplete may create tweens, which are not part of "all".
    for (const std::shared_ptr<TweenNode>& node : TopLevelSnapshot()) {
        if (complete) {
            node->Complete();
        } else {
            node->Kill();
        }
    }
}

int TweenManager::Kill(uint64_t targetId, bool complete) {
    if (targetId == 0) return 0;
    int killed = 0;
    for (const std::shared_ptr<TweenNode>& node : TopLevelSnapshot()) {
        // IsActive is asked again because completing an earlier node may have killed this one
        // since the snapshot; such a node is not counted.
        if (node->TargetId() != targetId || !node->IsActive()) continue;
        if (complete) {
            node->Complete();
        } else {
            node->Kill();
        }
        ++killed;
    }
    return killed;
}

int TweenManager::TweenCount() const {
    int count = 0;
    for (const auto* list : {&m_nodes, &m_pending}) {
        for (const std::shared_ptr<TweenNode>& node : *list) {
            if (node->IsActive() && !node->IsNested()) ++count;
        }
    }
    return count;
}
