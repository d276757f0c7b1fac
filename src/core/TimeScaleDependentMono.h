#pragma once

#include "platform/scene/Behaviour.h"

/// Base of behaviours whose frame work stops while game time is frozen: MyUpdate and
/// MyLateUpdate run only while the time scale is exactly 1.
class TimeScaleDependentMono : public Behaviour {
public:
    virtual void MyUpdate() {}
    virtual void MyLateUpdate() {}

    void Update() override;
    void LateUpdate() override;
};
