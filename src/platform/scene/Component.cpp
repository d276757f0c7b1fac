/*
 * Reaches the transform through the owning object, so attachment must come first.
 */
#include "platform/scene/Component.h"

#include "platform/scene/SceneObject.h"

Transform& Component::GetTransform() const { return m_object->GetTransform(); }
