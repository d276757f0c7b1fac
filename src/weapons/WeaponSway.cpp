/*
 * Moves the holder a step per late update toward its rest position, shifted against the look
 * input.
 */
#include "weapons/WeaponSway.h"

#include "core/input/ActionInput.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void WeaponSway::Start() {
    initialPos = GetTransform().LocalPosition();
}

void WeaponSway::MyLateUpdate() {
    Engine& engine = GetObject().GetScene().GetEngine();
    const Vector2 look = ActionInput::Of(engine).Look();
    // With amount 0.1 and maxAmount 0.2, a look of 1.5 gives -0.15, while 3 gives -0.3 and is held
    // at -0.2.
    swayX = Mathf::Clamp(-(look.x * amount), -maxAmount, maxAmount);
    swayY = Mathf::Clamp(-(look.y * amount), -maxAmount, maxAmount);
    finalPos = Vector3(swayX, swayY, 0.0f);
    const Vector3 target = initialPosOffset + initialPos + finalPos;
    Transform& t = GetTransform();
    t.SetLocalPosition(Vector3::Lerp(t.LocalPosition(), target, engine.Time().DeltaTime() * smoothAmount));
}
