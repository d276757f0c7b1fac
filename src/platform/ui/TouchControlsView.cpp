#include "platform/ui/TouchControlsView.h"

#include "platform/input/TouchControls.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Base of the stick: a light rim and a darker well inside it.
constexpr Color kStickRim{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kStickWell{0.0f, 0.0f, 0.0f, 0.18f};
constexpr float kRimPixels = 3.0f;
// Areas whose sides differ by less than this ratio get a circle.
constexpr float kSquarish = 1.25f;
// Share of a button's side its label may take, so the text stays clear of the round edge.
constexpr float kLabelRoom = 0.8f;

void AddDisc(UiDrawList& out, Vector2 centre, float radius, const Color& color) {
    UiQuad quad;
    quad.rect = Rect(centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    quad.color = color;
    quad.cornerRadius = radius;
    out.Add(quad);
}

// The label's size: a quarter of the button's side, smaller when the name would not fit inside the circle.
int LabelSize(FontLibrary& fonts, const std::string& name, float side) {
    constexpr int kMinSize = 8;
    int size = std::clamp(int(std::lround(side * 0.26f)), kMinSize, 48);
    const float room = side * kLabelRoom;
    for (int tries = 0; tries < 3 && size > kMinSize; ++tries) {
        Font* font = fonts.Get(FontStyle::Bold, size);
        const float width = font ? font->MeasureString(name).x : 0.0f;
        if (width <= room) break;
        size = std::max(kMinSize, int(std::floor(float(size) * room / width)));
    }
    return size;
}

} // namespace

TouchControlsView::TouchControlsView(Engine& engine, TouchControls& controls)
    : m_engine(engine), m_controls(controls) {
    // The UI pass is what draws the controls, canvases or not.
    engine.Subsystems().Get<UiSystem>();
}

void TouchControlsView::Populate(UiDrawList& out) const {
    Populate(out, m_engine.ScreenWidth(), m_engine.ScreenHeight());
}

void TouchControlsView::Populate(UiDrawList& out, int width, int height) const {
    if (!m_controls.Enabled() || !m_controls.InUse() || width <= 0 || height <= 0) return;
    const float w = float(width), h = float(height);
    auto toPixels = [w, h](const Rect& f) { return Rect(f.x * w, f.y * h, f.width * w, f.height * h); };

    if (m_controls.StickVisible()) {
        const Rect area = toPixels(m_controls.StickArea());
        const float travel = TouchControls::kStickRadius * h;
        Vector2 centre(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
        if (m_controls.StickHeld()) {
            const Vector2 origin = m_controls.StickOrigin();
            centre = Vector2(origin.x * w, origin.y * h);
        }
        AddDisc(out, centre, travel, kStickRim);
        AddDisc(out, centre, std::max(travel - kRimPixels, 0.0f), kStickWell);
        const Vector2 value = m_controls.StickValue();
        // The stick's y points up; the screen's down.
        const Vector2 knob(centre.x + value.x * travel, centre.y - value.y * travel);
        AddDisc(out, knob, travel * kKnobScale, m_controls.StickHeld() ? kHeldColor : kKnobColor);
    }

    FontLibrary& fonts = m_engine.Subsystems().Get<FontLibrary>();
    for (const TouchControls::Button& button : m_controls.Buttons()) {
        if (!button.visible) continue;
        const Rect area = toPixels(button.area);
        const float side = std::min(area.width, area.height);
        if (side <= 0.0f) continue;
        UiQuad quad;
        quad.color = button.held ? kHeldColor : kFillColor;
        const float longer = std::max(area.width, area.height);
        if (longer <= side * kSquarish) {
            quad.rect =
                Rect(area.x + (area.width - side) * 0.5f, area.y + (area.height - side) * 0.5f, side, side);
            quad.cornerRadius = side * 0.5f;
        } else {
            quad.rect = area;
            quad.cornerRadius = side * 0.2f;
        }
        out.Add(quad);
        if (button.name.empty()) continue;
        const int fontSize = LabelSize(fonts, button.name, side);
        TextLayout::Emit(fonts.Get(FontStyle::Bold, fontSize), button.name, quad.rect,
                         TextAnchor::MiddleCenter, false, kLabelColor, out);
    }
}
