/*
 * Holds a number within a range and shows it by moving the anchors of an optional fill and handle.
 * Value changes from code, pointer or sideways keys all end in Apply, which conforms the value,
 * stores it, redraws and then tells listeners. Pointer positions become a share of the track
 * first, and SetNormalizedValue turns that share into a value. Changing the range or the
 * whole-number mode sends the current value through the same path, so listeners may hear those
 * too.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    m_min = min;
    m_max = max;
    Apply(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Apply(m_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

float Slider::Conform(float value) const {
    float v = std::clamp(value, m_min, m_max);
    // std::round can step outside fractional bounds, hence the second clamp: with a range of 0 to
    // 2.5, 2.5 rounds to 3 and comes back to 2.
    if (m_wholeNumbers) v = std::clamp(std::round(v), std::ceil(m_min), std::floor(m_max));
    return v;
}

void Slider::SetValue(float value) {
    Apply(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

void Slider::Apply(float value, bool notify) {
    float v = Conform(value);
    bool changed = v != m_value;
    m_value = v;
    // Runs even when the value is unchanged, because a new range moves the fill and handle for the
    // same value.
    UpdateVisuals();
    if (changed && notify) m_onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    if (m_max <= m_min) return 0.0f;
    return (m_value - m_min) / (m_max - m_min);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(m_min + (m_max - m_min) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::OnSideways(int direction) {
    if (m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom) return false;
    // Returning true keeps the focus here although a disabled slider does not move.
    if (!IsInteractable()) return true;
    constexpr float kStepsOverRange = 20.0f;
    const float step = m_wholeNumbers ? 1.0f : (m_max - m_min) / kStepsOverRange;
    const float sign = m_direction == SliderDirection::RightToLeft ? -1.0f : 1.0f;
    SetValue(m_value + sign * float(direction) * step);
    return true;
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal =
        m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    bool reversed =
        m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min(0.0f, 0.0f), max(1.0f, 1.0f);
        // Only the sliding axis is changed; the other keeps anchors 0 and 1. At t = 0.25 a
        // reversed fill spans 0.75 to 1.
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        if (reversed)
            lo = 1.0f - t;
        else
            hi = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 min(0.0f, 0.0f), max(1.0f, 1.0f);
        float at = reversed ? 1.0f - t : t;
        if (horizontal)
            min.x = max.x = at;
        else
            min.y = max.y = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    // The track is the area the handle (or fill) moves in: its parent's rectangle.
    const SceneObject* track = &GetObject();
    if (RectTransform* handle = m_handleRect.Get()) {
        if (const Transform* p = handle->GetTransform().Parent()) track = &p->GetObject();
    } else if (RectTransform* fill = m_fillRect.Get()) {
        if (const Transform* p = fill->GetTransform().Parent()) track = &p->GetObject();
    }
    Rect area = RectTransform::LayoutOf(*track).rect;
    float t = 0.0f;
    switch (m_direction) {
    case SliderDirection::LeftToRight:
        t = (screenPoint.x - area.x) / area.width;
        break;
    case SliderDirection::RightToLeft:
        t = (area.XMax() - screenPoint.x) / area.width;
        break;
    case SliderDirection::BottomToTop:
        // Screen y grows downwards, so the share is measured up from the bottom edge: a track from
        // y 100 to 300 pressed at 150 gives 0.75.
        t = (area.YMax() - screenPoint.y) / area.height;
        break;
    case SliderDirection::TopToBottom:
        t = (screenPoint.y - area.y) / area.height;
        break;
    }
    // A track of zero size divides by zero; the value then stays as it was.
    if (!std::isfinite(t)) return;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}
