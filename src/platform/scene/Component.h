#pragma once

#include "platform/scene/ComponentKind.h"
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

    bool IsKind(ComponentKind kind) const { return (m_kinds & static_cast<uint32_t>(kind)) != 0; }

protected:
    Component() = default;
    /// Called by the constructor of a class of `kind`, before the component is attached.
    void MarkKind(ComponentKind kind) { m_kinds |= static_cast<uint32_t>(kind); }

private:
    friend class SceneObject;
    SceneObject* m_object = nullptr;
    uint32_t m_kinds = 0;
};
