/*
 * Works out how many pixels a canvas unit covers and registers the canvas with UiSystem while it
 * is enabled. The screen size comes from the engine, reached through the object's scene. The
 * setters ignore or clamp bad values, which keeps the divisions in ScaleFactorFor away from zero.
 */
#include "platform/ui/Canvas.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace {
Engine& EngineOf(const Behaviour& b) {
    return b.GetObject().GetScene().GetEngine();
}
} // namespace

void Canvas::SetReferenceResolution(const Vector2& size) {
    if (size.x > 0.0f && size.y > 0.0f) m_referenceResolution = size;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetConstantScaleFactor(float scale) {
    if (scale > 0.0f) m_constantScale = scale;
}

float Canvas::ScaleFactorFor(int width, int height) const {
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize) return m_constantScale;
    // Blending logarithms averages ratios, not differences. With the default reference and a 3840
    // x 1080 screen the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41. Raising sizes
    // to at least 1 keeps the logarithm finite.
    float logWidth = std::log2(static_cast<float>(std::max(width, 1)) / m_referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(std::max(height, 1)) / m_referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

float Canvas::ScaleFactor() const {
    Engine& engine = EngineOf(*this);
    return ScaleFactorFor(engine.ScreenWidth(), engine.ScreenHeight());
}

Rect Canvas::ScreenRect() const {
    Engine& engine = EngineOf(*this);
    return Rect(0, 0, engine.ScreenWidth(), engine.ScreenHeight());
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetObject().GetTransform().Parent();
    // The search starts at the parent so that this canvas does not find itself.
    return !parent || !parent->GetObject().GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() {
    Engine& engine = EngineOf(*this);
    engine.Subsystems().Get<UiSystem>(engine).Register(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = EngineOf(*this).Subsystems().Find<UiSystem>()) ui->Unregister(*this);
}
