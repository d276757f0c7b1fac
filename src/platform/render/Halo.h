#pragma once

#include "platform/math/Color.h"
#include "platform/scene/SwitchableComponent.h"

class Light;

/// A soft glow round a light, drawn at every quality as one camera-facing additive quad after the
/// particles (no bloom needed): `diameter` units across, and never less than `minScreenHeight` of the
/// view's height, so a lamp far off still reads as a light and not as a dot; closer than `diameter` it
/// fades out, gone at half of it, so it never floods the view of who stands by it. What stands in front
/// hides it; fog dims it to half at most. With a `light` (on the same object, so it goes with it) the halo
/// shows only while that light is on and brightens and flickers with its intensity over
/// `referenceIntensity`. In the render world while enabled.
class Halo : public SwitchableComponent {
public:
    Color color{1.0f, 0.72f, 0.38f, 1.0f};
    float diameter = 1.0f;
    float minScreenHeight = 0.07f;
    /// Brightness at the centre.
    float intensity = 1.0f;
    const Light* light = nullptr;
    float referenceIntensity = 1.0f;

    /// What it adds at its centre now; zero while its light is off.
    float Brightness() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
