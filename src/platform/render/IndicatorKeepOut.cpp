/*
 * Registers a HUD element with the engine's indicator layer on enable and takes it out on disable,
 * so the layer can ask for its rectangle. Visibility is worked out afresh on each ShownRect call
 * by walking up the transform's parents, so nothing cached here can go stale.
 */
#include "platform/render/IndicatorKeepOut.h"

#include "platform/render/OffscreenIndicatorLayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
// Below this the element is faded out and arrows may cross it.
constexpr float kFadedOut = 0.02f;

Engine& EngineOf(const IndicatorKeepOut& keepOut) {
    return keepOut.GetObject().GetScene().GetEngine();
}
} // namespace

std::optional<Rect> IndicatorKeepOut::ShownRect() const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    float alpha = 1.0f;
    bool groupsApply = true;
    // A disabled canvas at any level hides the element at once, while group alphas multiply: 0.5
    // under 0.03 gives 0.015, which counts as faded out.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const SceneObject& object = t->GetObject();
        if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled())
            return std::nullopt;
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && groupsApply) {
            alpha *= group->Alpha();
            // The group's own alpha still counts; only groups above it stop mattering, while
            // canvases are still checked.
            groupsApply = !group->IgnoreParentGroups();
        }
    }
    if (alpha < kFadedOut) return std::nullopt;
    return RectTransform::LayoutOf(GetObject()).rect;
}

void IndicatorKeepOut::OnEnable() {
    Engine& engine = EngineOf(*this);
    engine.Subsystems().Get<OffscreenIndicatorLayer>(engine).AddKeepOut(*this);
}

void IndicatorKeepOut::OnDisable() {
    if (auto* layer = EngineOf(*this).Subsystems().Find<OffscreenIndicatorLayer>())
        layer->RemoveKeepOut(*this);
}
