#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class Scene;

/// An object in a scene: name, tag, layer, own active flag, a transform and the components
/// it owns. Created through Scene::CreateObject; destroyed through Engine::Destroy.
class SceneObject final : public EngineObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Deactivating ends the routines of its behaviours and calls OnDisable through the subtree;
    /// activating runs Awake (first time) and OnEnable.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return *m_scene; }
    /// Path of names from the scene root ("Level4/Props/BoneFire").
    std::string Path() const;
    /// Destruction requested; the object goes at the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }

    /// Adds a component; in a running scene, an active object runs its Awake and OnEnable at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (HasKind<T>) {
            if (!(m_kinds & static_cast<uint32_t>(T::kKind))) return nullptr;
            for (const auto& c : m_components)
                if (c->IsKind(T::kKind)) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : m_components)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if constexpr (HasKind<T>) {
            if (!(m_kinds & static_cast<uint32_t>(T::kKind))) return out;
            for (const auto& c : m_components)
                if (c->IsKind(T::kKind)) out.push_back(static_cast<T*>(c.get()));
        } else {
            for (const auto& c : m_components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    /// Calls `visit` with each component of kind T on this object, in order, without a list.
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        static_assert(HasKind<T>, "ForEachComponent is for component kinds");
        if (!(m_kinds & static_cast<uint32_t>(T::kKind))) return;
        for (const auto& c : m_components)
            if (c->IsKind(T::kKind)) visit(*static_cast<T*>(c.get()));
    }
    /// First T on this object or a descendant (depth first); inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&found](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&out](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent())
            if (T* c = t->GetObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    /// T is itself a kind (not only derived from one).
    template <class T>
    static constexpr bool HasKind = requires {
        T::kKind;
        requires std::is_same_v<typename T::KindClass, std::remove_const_t<T>>;
    };

    friend class Scene;
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component& component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void ApplyActivation(bool nowActive);
    template <class F>
    void VisitSubtree(bool includeInactive, F&& visit) const {
        VisitSubtreeImpl(includeInactive, std::function<bool(const SceneObject&)>(std::forward<F>(visit)));
    }
    bool VisitSubtreeImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    uint32_t m_kinds = 0; ///< Every kind among the components.
};

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
