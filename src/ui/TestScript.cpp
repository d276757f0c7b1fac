/*
 * Shifts each listed object that still exists; the drops add up, so two calls lower it by 0.15.
 */
#include "ui/TestScript.h"

#include "platform/scene/SceneObject.h"

void TestScript::LookNow() {
    for (const Ref<SceneObject>& object : cactus)
        if (SceneObject* o = object.Get()) o->GetTransform().Translate(Vector3(0.0f, -kDrop, 0.0f));
}
