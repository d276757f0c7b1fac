#include "platform/render/OffscreenIndicatorLayer.h"

#include "platform/render/Camera.h"
#include "platform/render/EdgeArrowTexture.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kArrowTexture = "OffscreenArrow";
}

OffscreenIndicatorLayer::OffscreenIndicatorLayer(Engine& engine)
    : m_engine(engine), m_world(engine.Subsystems().Get<RenderWorld>()) {
    m_engine.Subsystems().Get<UiSystem>(engine).SetUnderlay([this](UiDrawList& list) { AppendQuads(list); });
    if (Renderer* renderer = m_engine.Subsystems().Find<Renderer>(); renderer && !renderer->FindTexture(kArrowTexture))
        renderer->RegisterTexture(EdgeArrowTexture::Make(kArrowTexture));
}

Camera* OffscreenIndicatorLayer::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* camera : m_world.Cameras())
        if (!best || camera->Depth() > best->Depth()) best = camera;
    return best;
}

void OffscreenIndicatorLayer::LateUpdate() {
    m_markers.clear();
    Camera* camera = MainCamera();
    if (!camera) return;
    float width = static_cast<float>(m_engine.ScreenWidth());
    float height = static_cast<float>(m_engine.ScreenHeight());
    float margin = kEdgeMargin * height / 1080.0f;
    Vector3 eye = camera->GetTransform().Position();
    for (OffscreenIndicatorTarget* target : m_world.IndicatorTargets()) {
        Vector3 world = target->GetTransform().Position();
        Vector3 screen = camera->WorldToScreenPoint(world);
        // Camera screen points grow upward; the UI's grow downward.
        IndicatorMarker marker =
            IndicatorMarker::Place(Vector2(screen.x, height - screen.y), screen.z, width, height, margin);
        bool wanted =
            marker.kind == IndicatorMarker::Kind::Box ? target->needBoxIndicator : target->needArrowIndicator;
        if (!wanted) continue;
        marker.color = target->targetColor;
        marker.distance = target->needDistanceText ? Vector3::Distance(eye, world) : -1.0f;
        m_markers.push_back(marker);
    }
}

void OffscreenIndicatorLayer::AppendQuads(UiDrawList& list) const {
    float unit = static_cast<float>(m_engine.ScreenHeight()) / 1080.0f;
    for (const IndicatorMarker& m : m_markers) {
        if (m.kind == IndicatorMarker::Kind::Box) {
            // A hollow square: four bars.
            float half = 28.0f * unit, bar = 4.0f * unit;
            Rect outer(m.position.x - half, m.position.y - half, 2 * half, 2 * half);
            list.AddRect(Rect(outer.x, outer.y, outer.width, bar), m.color);
            list.AddRect(Rect(outer.x, outer.y + outer.height - bar, outer.width, bar), m.color);
            list.AddRect(Rect(outer.x, outer.y, bar, outer.height), m.color);
            list.AddRect(Rect(outer.x + outer.width - bar, outer.y, bar, outer.height), m.color);
        } else {
            // The arrow texture points right; turned to point from the screen toward the target.
            float rad = m.angle * 3.14159265f / 180.0f;
            Vector2 dir(std::cos(rad), -std::sin(rad));
            float size = kArrowSize * unit;
            UiQuad arrow;
            arrow.rect = Rect(m.position.x - size / 2, m.position.y - size / 2, size, size);
            arrow.textureName = kArrowTexture;
            arrow.color = m.color;
            arrow.rotation = -m.angle;
            list.Add(arrow);
            if (m.distance >= 0.0f) AppendDistance(list, m, dir, unit);
        }
    }
}

void OffscreenIndicatorLayer::AppendDistance(UiDrawList& list, const IndicatorMarker& marker, Vector2 dir,
                                             float unit) const {
    // Whole metres, on the screen side of the arrow.
    char text[16];
    std::snprintf(text, sizeof text, "%dm", static_cast<int>(marker.distance));
    int pixels = static_cast<int>(kDistanceFont * unit);
    Font* font = m_engine.Subsystems().Get<FontLibrary>().Get(FontStyle::Bold, pixels > 8 ? pixels : 8);
    // Behind the arrow's tail, on a dark pill that keeps it readable on sand and sky.
    Vector2 at = marker.position - dir * (kArrowSize * 0.5f + 52.0f) * unit;
    Rect rect(at.x - 56.0f * unit, at.y - 22.0f * unit, 112.0f * unit, 44.0f * unit);
    UiQuad pill;
    pill.rect = rect;
    pill.color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    pill.cornerRadius = rect.height * 0.5f;
    list.Add(pill);
    TextLayout::Emit(font, text, rect, TextAnchor::MiddleCenter, false, marker.color, list);
}
