#pragma once

#include "platform/scene/EngineObject.h"

class SceneObject;
class Transform;

/// Base of everything attached to a scene object. The object owns its components.
class Component : public EngineObject {
public:
    ~Component() override = default;

    SceneObject& GetObject() const { return *m_object; }
    Transform& GetTransform() const;

    /// First component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* m_object = nullptr;
};
