/*
 * Keeps a subtree's cached active state, the owned components and their kind mask in step.
 * SetActive and OnParentChanged both go through RefreshActiveInHierarchy, which hands a real
 * change to ApplyActivation to spread downward. Attach and RemoveComponent maintain the mask that
 * lets typed lookups skip the search.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <algorithm>

SceneObject::SceneObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
    m_name = std::move(name);
    Transform::HierarchyChanged();
}

void SceneObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    m_activeSelf = active;
    // The parent's active list goes stale first, so code run by the activation below sees the new
    // set.
    if (Transform* parent = m_transform.Parent()) parent->ChildSwitched();
    RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void SceneObject::RefreshActiveInHierarchy() {
    Transform* parent = m_transform.Parent();
    // Relies on the parent's cached flag being current: own flag true under an inactive parent
    // gives false.
    bool now = m_activeSelf && (!parent || parent->GetObject().m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    ApplyActivation(now);
}

void SceneObject::ApplyActivation(bool nowActive) {
    // Stored before the engine is told, so ActiveInHierarchy gives the new value during that call.
    m_activeInHierarchy = nowActive;
    m_scene->GetEngine().OnActivationChanged(*this, nowActive);
    // Children with their own flag set follow the parent.
    for (int i = 0; i < m_transform.ChildCount(); ++i) {
        SceneObject& child = m_transform.GetChild(i)->GetObject();
        bool childNow = nowActive && child.m_activeSelf;
        // A child whose own flag is off is inactive already, so its subtree is skipped.
        if (childNow != child.m_activeInHierarchy) child.ApplyActivation(childNow);
    }
}

std::string SceneObject::Path() const {
    std::string path = m_name;
    for (Transform* p = m_transform.Parent(); p; p = p->Parent()) path = p->GetObject().Name() + "/" + path;
    return path;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->m_object = this;
    m_kinds |= component->m_kinds;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_scene->GetEngine().OnComponentAttached(ref);
}

void SceneObject::RemoveComponent(Component& component) {
    std::erase_if(m_components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    // Rebuilt from scratch, since another component may share the removed one's bit.
    m_kinds = 0;
    for (const auto& c : m_components)
        m_kinds |= c->m_kinds;
}

bool SceneObject::VisitSubtreeImpl(bool includeInactive,
                                   const std::function<bool(const SceneObject&)>& visit) const {
    // True skips just this branch; false would end the whole walk.
    if (!includeInactive && !m_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (int i = 0; i < m_transform.ChildCount(); ++i)
        if (!m_transform.GetChild(i)->GetObject().VisitSubtreeImpl(includeInactive, visit)) return false;
    return true;
}
