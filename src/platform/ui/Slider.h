#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiListeners.h"

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in [min, max] set by pressing and dragging along the slider. The fill rect is stretched to the
/// value and the handle rect anchored at it; both are optional.
class Slider final : public Selectable {
public:
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    /// Bounds in either order (swapped when reversed); the value is clamped into them.
    void SetRange(float min, float max);
    /// Values are rounded to integers.
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);

    float Value() const { return m_value; }
    /// Clamped (and rounded with whole numbers); listeners hear a change of value.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a share of the range, [0, 1].
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    UiListeners<float>& OnValueChanged() { return m_onValueChanged; }

    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    /// Left and right step the value: by one with whole numbers, else by a twentieth of the range
    /// (reversed for a right-to-left slider; a vertical one leaves them to the focus).
    bool OnSideways(int direction) override;

private:
    void Apply(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);
    float Conform(float value) const;

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    UiListeners<float> m_onValueChanged;
};
