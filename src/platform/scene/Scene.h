#pragma once

#include "platform/scene/SceneBuildSteps.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;

/// A loaded scene: owns its scene objects (children included) in creation order.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    Engine& GetEngine() const { return m_engine; }
    /// False while the scene is being built; from then on new components wake at once.
    bool IsRunning() const { return m_running; }

    /// Creates an object (active) under `parent`, or at the root.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Objects in creation order, children included.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return m_objects; }
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return m_objects.size(); }
    /// The first T on the scene's objects in creation order, active or not; nullptr when none has one.
    template <class T>
    T* FindComponent() const {
        for (const auto& object : m_objects)
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    /// The build's later steps: a builder queues what may wait for a frame of its own (see SceneManager).
    SceneBuildSteps& BuildSteps() { return m_buildSteps; }

private:
    friend class Engine;
    friend class SceneManager;
    std::unique_ptr<SceneObject> Take(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);

    Engine& m_engine;
    std::string m_name;
    bool m_running = false;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    SceneBuildSteps m_buildSteps;
};
