#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

/// Marks its object for the off-screen indicator while enabled: a box over the object when it is
/// on screen, an arrow at the screen edge pointing toward it when it is not, with the distance.
/// In the render world while enabled.
class OffscreenIndicatorTarget : public Behaviour {
public:
    Color targetColor = Color(1, 1, 1, 1);
    bool needBoxIndicator = true;
    bool needArrowIndicator = true;
    bool needDistanceText = true;

    void OnEnable() override;
    void OnDisable() override;
};
