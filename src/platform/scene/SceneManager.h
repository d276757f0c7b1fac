#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoadOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Engine;

/// Scenes registered by name and built in code; one scene is loaded at a time, beside the
/// scene of the objects kept across loads. Loads happen at the engine's load point.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return m_builders.count(name) > 0; }

    /// Replaces the loaded scene by `name` at the next load point. Unknown names log an error.
    void LoadScene(const std::string& name);
    /// Builds `name` in the background; it replaces the loaded scene once activation is allowed.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    /// The loaded scene (new objects go here); the persistent scene before any load.
    Scene& ActiveScene();
    /// Holds the objects kept across scene loads.
    Scene& PersistentScene() { return *m_persistent; }
    /// The loaded scene and the persistent scene.
    std::vector<Scene*> LoadedScenes();
    bool HasPendingLoad() const { return !m_pending.empty() || m_async != nullptr; }

    /// Engine side: performs a requested load. Returns the name of the scene now loaded, or empty.
    std::string ProcessLoadPoint();
    /// Engine side: destroys the loaded scene and the persistent one (shutdown).
    void UnloadAll();

private:
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> Build(const std::string& name);

    Engine& m_engine;
    std::map<std::string, Builder> m_builders;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_loaded;
    std::string m_pending;
    std::shared_ptr<SceneLoadOperation> m_async;
    std::unique_ptr<Scene> m_asyncScene;
};
