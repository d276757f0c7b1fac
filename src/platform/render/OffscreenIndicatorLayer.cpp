/*
 * Turns the world's indicator targets into screen markers once per frame and draws them later,
 * when the UI runs its underlay callback. LateUpdate projects each target, settles whether it gets
 * a box or an arrow, moves arrows off the kept-out rectangles and stores the result in m_markers.
 * AppendQuads only reads that list, so what is drawn is the state of the last LateUpdate. Both
 * steps take the distance pill from PillRect, so the area kept clear matches the area drawn.
 */
#include "platform/render/OffscreenIndicatorLayer.h"

#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/EdgeArrowTexture.h"
#include "platform/render/IndicatorKeepOut.h"
#include "platform/render/IndicatorRoute.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kArrowTexture = "OffscreenArrow";

// Screen direction of an arrow's angle (y down).
Vector2 DirectionOf(const IndicatorMarker& arrow) {
    // Angles are in degrees, counterclockwise from the right as seen on screen: 90 gives (0, -1),
    // which is up when y grows downward.
    const float rad = arrow.angle * 3.14159265f / 180.0f;
    return Vector2(std::cos(rad), -std::sin(rad));
}

// The distance's dark pill, behind the arrow's tail on the screen side, around an arrow at `position`.
Rect PillRect(Vector2 position, Vector2 dir, float unit) {
    // At 1080 lines the pill's centre lies 42 + 52 = 94 pixels behind the arrow's centre.
    const Vector2 at = position - dir * (OffscreenIndicatorLayer::kArrowSize * 0.5f + 52.0f) * unit;
    return Rect(at.x - 56.0f * unit, at.y - 22.0f * unit, 112.0f * unit, 44.0f * unit);
}
} // namespace

OffscreenIndicatorLayer::OffscreenIndicatorLayer(Engine& engine)
    : m_engine(engine), m_world(engine.Subsystems().Get<RenderWorld>()) {
    // The callback captures a bare `this`, so the layer has to outlive every UI draw that can call
    // it.
    m_engine.Subsystems().Get<UiSystem>(engine).SetUnderlay([this](UiDrawList& list) { AppendQuads(list); });
    // Without a renderer the markers are still placed; only the texture registration is skipped.
    if (Renderer* renderer = m_engine.Subsystems().Find<Renderer>(); renderer && !renderer->FindTexture(kArrowTexture))
        renderer->RegisterTexture(EdgeArrowTexture::Make(kArrowTexture));
}

Camera* OffscreenIndicatorLayer::MainCamera() const {
    Camera* best = nullptr;
    // The strict comparison keeps the first listed camera when two share the highest depth.
    for (Camera* camera : m_world.Cameras())
        if (!best || camera->Depth() > best->Depth()) best = camera;
    return best;
}

void OffscreenIndicatorLayer::LateUpdate() {
    // Cleared before the camera check, so a frame without a camera shows no markers instead of the
    // previous frame's.
    m_markers.clear();
    Camera* camera = MainCamera();
    if (!camera) return;
    float width = static_cast<float>(m_engine.ScreenWidth());
    float height = static_cast<float>(m_engine.ScreenHeight());
    // 1 on a 1080-line screen and 2 on a 2160-line one, where the edge margin of 60 becomes 120
    // pixels.
    float unit = height / 1080.0f;
    float margin = kEdgeMargin * unit;
    const std::vector<Rect> keptOut = KeptOut(unit);
    Vector3 eye = camera->GetTransform().Position();
    for (OffscreenIndicatorTarget* target : m_world.IndicatorTargets()) {
        Vector3 world = target->GetTransform().Position();
        Vector3 screen = camera->WorldToScreenPoint(world);
        // Camera screen points grow upward; the UI's grow downward.
        IndicatorMarker marker =
            IndicatorMarker::Place(Vector2(screen.x, height - screen.y), screen.z, width, height, margin);
        // Each kind has its own switch, so a target can ask for the arrow alone and show nothing
        // while it is on screen.
        bool wanted =
            marker.kind == IndicatorMarker::Kind::Box ? target->needBoxIndicator : target->needArrowIndicator;
        if (!wanted) continue;
        marker.color = target->targetColor;
        // A negative distance means no text; KeepClear and AppendQuads both test for it.
        marker.distance = target->needDistanceText ? Vector3::Distance(eye, world) : -1.0f;
        // Only arrows may be moved aside. A box has to stay on its target.
        if (marker.kind == IndicatorMarker::Kind::Arrow)
            KeepClear(marker, Vector2(width, height) * 0.5f, keptOut, unit);
        m_markers.push_back(marker);
    }
}

void OffscreenIndicatorLayer::AddKeepOut(IndicatorKeepOut& keepOut) {
    // A second registration of the same element is ignored, so one removal is enough.
    if (std::find(m_keepOuts.begin(), m_keepOuts.end(), &keepOut) == m_keepOuts.end())
        m_keepOuts.push_back(&keepOut);
}

// The list holds plain pointers, so an element must be removed before it is destroyed. Removing
// one that was never added does nothing.
void OffscreenIndicatorLayer::RemoveKeepOut(IndicatorKeepOut& keepOut) { std::erase(m_keepOuts, &keepOut); }

std::vector<Rect> OffscreenIndicatorLayer::KeptOut(float unit) const {
    std::vector<Rect> rects;
    // An element that gives no rectangle takes up no room this frame.
    for (const IndicatorKeepOut* keepOut : m_keepOuts)
        if (std::optional<Rect> r = keepOut->ShownRect()) rects.push_back(*r);
    AppendTouchControls(rects);
    const float gap = kKeepOutGap * unit;
    // Growing the obstacles spares the route search a gap of its own: at 1080 lines a 100 by 50
    // rectangle becomes 124 by 74.
    for (Rect& r : rects) r = Rect(r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap);
    return rects;
}

void OffscreenIndicatorLayer::AppendTouchControls(std::vector<Rect>& rects) const {
    const TouchControls& touch = m_engine.Assets().Get<TouchControls>();
    if (!touch.Enabled() || !touch.InUse()) return;
    const float w = static_cast<float>(m_engine.ScreenWidth());
    const float h = static_cast<float>(m_engine.ScreenHeight());
    // Touch areas are stored as fractions of the screen: an x of 0.1 on a 1920-pixel width is
    // pixel 192.
    auto toPixels = [w, h](const Rect& f) { return Rect(f.x * w, f.y * h, f.width * w, f.height * h); };
    if (touch.StickVisible()) rects.push_back(toPixels(touch.StickArea()));
    for (const TouchControls::Button& button : touch.Buttons())
        if (button.visible) rects.push_back(toPixels(button.area));
}

void OffscreenIndicatorLayer::KeepClear(IndicatorMarker& arrow, Vector2 centre,
                                        const std::vector<Rect>& keptOut, float unit) const {
    const float size = kArrowSize * unit;
    const Vector2 dir = DirectionOf(arrow);
    // The parts are laid out around the arrow's centre at the origin, so arrow and pill are tested
    // as one shape that moves together.
    std::vector<IndicatorRoute::Part> parts{Rect(-size / 2, -size / 2, size, size)};
    if (arrow.distance >= 0.0f) parts.push_back(PillRect(Vector2(0.0f, 0.0f), dir, unit));
    // Only the position changes. The angle stays, so AppendQuads later puts the pill on the same
    // side as was tested here.
    arrow.position = IndicatorRoute::ClearOf(centre, arrow.position, parts, keptOut);
}

void OffscreenIndicatorLayer::AppendQuads(UiDrawList& list) const {
    float unit = static_cast<float>(m_engine.ScreenHeight()) / 1080.0f;
    for (const IndicatorMarker& m : m_markers) {
        if (m.kind == IndicatorMarker::Kind::Box) {
            // A hollow square: four bars.
            float half = 28.0f * unit, bar = 4.0f * unit;
            // 56 pixels a side at 1080 lines, with the bars lying inside this outer edge.
            Rect outer(m.position.x - half, m.position.y - half, 2 * half, 2 * half);
            list.AddRect(Rect(outer.x, outer.y, outer.width, bar), m.color);
            list.AddRect(Rect(outer.x, outer.y + outer.height - bar, outer.width, bar), m.color);
            list.AddRect(Rect(outer.x, outer.y, bar, outer.height), m.color);
            list.AddRect(Rect(outer.x + outer.width - bar, outer.y, bar, outer.height), m.color);
        } else {
            // The arrow texture points right; turned to point from the screen toward the target.
            Vector2 dir = DirectionOf(m);
            float size = kArrowSize * unit;
            UiQuad arrow;
            arrow.rect = Rect(m.position.x - size / 2, m.position.y - size / 2, size, size);
            arrow.textureName = kArrowTexture;
            arrow.color = m.color;
            // The marker's angle counts with y upward and the UI's y grows downward, hence the
            // changed sign.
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
    // The cast drops the fraction, so 12.9 reads "12m".
    std::snprintf(text, sizeof text, "%dm", static_cast<int>(marker.distance));
    int pixels = static_cast<int>(kDistanceFont * unit);
    Font* font = m_engine.Subsystems().Get<FontLibrary>().Get(FontStyle::Bold, pixels > 8 ? pixels : 8);
    // On a dark pill that keeps it readable on sand and sky.
    Rect rect = PillRect(marker.position, dir, unit);
    UiQuad pill;
    pill.rect = rect;
    pill.color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    // A radius of half the height makes the ends full half circles.
    pill.cornerRadius = rect.height * 0.5f;
    list.Add(pill);
    TextLayout::Emit(font, text, rect, TextAnchor::MiddleCenter, false, marker.color, list);
}
