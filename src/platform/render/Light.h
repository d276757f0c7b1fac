#pragma once

#include "platform/math/Color.h"
#include "platform/scene/SwitchableComponent.h"

enum class LightType {
    Directional, ///< parallel rays along the transform's forward (sun, moon)
    Point,       ///< from the object's position out to `range`
};

enum class LightShadows {
    None,
    /// No softening. The render settings' sun (or the first directional light) gets one shadow map; a point
    /// light gets six faces around it when it is among the nearest such lights and the quality allows.
    Hard,
};

/// A light source. Colours in display space; intensity scales the colour. In the render world while enabled.
class Light : public SwitchableComponent {
public:
    explicit Light(LightType type = LightType::Directional) : m_type(type) {}

    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// Multiplier on the colour, kept at 0 or above.
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity < 0.0f ? 0.0f : intensity; }
    /// Reach of a point light in scene units; its light fades to zero there.
    float Range() const { return m_range; }
    void SetRange(float range) { m_range = range < 0.01f ? 0.01f : range; }
    LightShadows Shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    /// 0 = shadows invisible, 1 = fully dark (ambient only).
    float ShadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float strength) { m_shadowStrength = strength; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType m_type;
    Color m_color = Color::White;
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    LightShadows m_shadows = LightShadows::None;
    float m_shadowStrength = 1.0f;
};
