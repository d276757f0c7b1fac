/*
 * Owns its objects in the order they were added, and gives up ownership through Take when one is
 * destroyed or moved.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

Scene::Scene(Engine& engine, std::string name) : m_engine(engine), m_name(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    m_objects.push_back(std::move(object));
    if (parent) ref.GetTransform().SetParent(parent, false);
    return ref;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : m_objects)
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    return roots;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& p) { return p.get() == &object; });
    // An object held by another scene yields nullptr and leaves this list unchanged.
    if (it == m_objects.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_objects.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    // The back pointer must change with the owner, since callers reach the engine through it.
    // Adopting wakes nothing.
    object->m_scene = this;
    m_objects.push_back(std::move(object));
}
