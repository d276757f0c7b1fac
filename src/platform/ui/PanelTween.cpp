/*
 * Plays a panel's open and close transitions as a scale tween, a fade tween or both. Open and
 * Close record the wanted state in `m_open`, kill the running tweens and hand over to Animate,
 * which either jumps to the end look or starts new tweens. Both ways end in Finish, which
 * deactivates a closed panel and runs the callback.
 */
#include "platform/ui/PanelTween.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

void PanelTween::SetDuration(float seconds) {
    m_duration = std::max(seconds, 0.0f);
}

void PanelTween::SetScale(bool use, float closedScale) {
    m_useScale = use;
    m_closedScale = std::max(closedScale, 0.0f);
}

bool PanelTween::IsOpen() const {
    return m_stateKnown ? m_open : GetObject().ActiveSelf();
}

bool PanelTween::IsAnimating() const {
    return m_scaleTween.IsActive() || m_fadeTween.IsActive();
}

// Returns null when fading is off, so callers use the result as their test for the fade as well.
CanvasGroup* PanelTween::Group() {
    if (!m_useFade) return nullptr;
    auto* group = GetObject().GetComponent<CanvasGroup>();
    return group ? group : &GetObject().AddComponent<CanvasGroup>();
}

void PanelTween::ApplyLook(float scale, float alpha) {
    if (m_useScale) GetTransform().SetLocalScale(Vector3(scale, scale, GetTransform().LocalScale().z));
    if (CanvasGroup* group = Group()) group->SetAlpha(alpha);
}

void PanelTween::KillTweens() {
    m_scaleTween.Kill();
    m_fadeTween.Kill();
}

void PanelTween::Open() {
    // The second test matters when other code has deactivated the object: `m_open` is still true
    // then, yet the panel has to be shown again.
    if (IsOpen() && GetObject().ActiveSelf()) return;
    bool wasInactive = !GetObject().ActiveSelf();
    m_stateKnown = true;
    m_open = true;
    KillTweens();
    // Only an inactive panel starts from the closed look, applied before activation so that it
    // does not appear at its old look first. A panel caught while closing turns back from its
    // present scale and alpha.
    if (wasInactive) {
        ApplyLook(m_closedScale, 0.0f);
        GetObject().SetActive(true);
    }
    Animate(true);
}

void PanelTween::Close() {
    if (!IsOpen()) return;
    m_stateKnown = true;
    m_open = false;
    KillTweens();
    // There is nothing to animate on an inactive object, so only the state is recorded and the
    // closed callback does not run.
    if (!GetObject().ActiveSelf()) return;
    Animate(false);
}

void PanelTween::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void PanelTween::Animate(bool opening) {
    float scale = opening ? 1.0f : m_closedScale;
    float alpha = opening ? 1.0f : 0.0f;
    // Here Finish runs before Open or Close returns, and so does the callback. Past this branch at
    // least one of scale and fade is on, which the choice of tween for `done` relies on.
    if (m_duration <= 0.0f || (!m_useScale && !m_useFade)) {
        ApplyLook(scale, alpha);
        Finish(opening);
        return;
    }
    TweenManager& tweens = TweenSystem::Of(GetObject().GetScene().GetEngine()).Tweens();
    // The completion holds a Ref instead of `this`, so it can tell when the panel is gone.
    Ref<PanelTween> self(this);
    auto done = [self, opening] {
        if (PanelTween* p = self.Get()) p->Finish(opening);
    };
    if (m_useScale) {
        Vector3 end(scale, scale, GetTransform().LocalScale().z);
        m_scaleTween = Tweens::Scale(tweens, GetTransform(), end, m_duration).SetEase(m_ease).SetUpdate(true);
    }
    if (CanvasGroup* group = Group()) {
        Ref<CanvasGroup> ref(group);
        m_fadeTween = tweens
                          .To([ref] { return ref ? ref->Alpha() : 0.0f; },
                              [ref](float a) {
                                  if (ref) ref->SetAlpha(a);
                              },
                              alpha, m_duration)
                          .SetEase(m_ease)
                          .SetUpdate(true)
                          .SetLink(GetObject());
    }
    // Both tweens share the duration; the last one made reports the end.
    (m_useFade ? m_fadeTween : m_scaleTween).OnComplete(done);
}

void PanelTween::Finish(bool opening) {
    // Drops the end of a transition that has since been reversed: if Close ran during an opening,
    // `m_open` is false and a completion with `opening` true does nothing.
    if (opening != m_open) return;
    if (opening) {
        if (m_onOpened) m_onOpened();
        return;
    }
    // Deactivation comes before the callback, so a callback that calls Open finds an inactive
    // panel and starts again from the closed look.
    GetObject().SetActive(false);
    if (m_onClosed) m_onClosed();
}
