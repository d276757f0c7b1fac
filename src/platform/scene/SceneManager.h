#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoadOperation.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Engine;

/// Scenes registered by name and built in code; one scene is loaded at a time, beside the
/// scene of the objects kept across loads. Loads happen at the engine's load point: a scene is built
/// there whole (its builder, then its build steps), or, once SetBuildInSteps is on, over the frames
/// after it, a share of the steps each frame, while the loaded scene goes on.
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
    /// Spreads every later build over frames, each running build steps for about `budget` (the page
    /// build, which must hand every frame back to the browser soon), and traces "scene_build" (the
    /// scene, the frames it took, the longest frame's share in ms, the scene loaded meanwhile) when one is done; off, a build takes one frame.
    void SetBuildInSteps(bool inSteps, std::chrono::steady_clock::duration budget = std::chrono::milliseconds(10));
    bool BuildsInSteps() const { return m_inSteps; }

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
    // Runs the background build's steps (all, or this frame's share); true once the scene is built.
    bool BuildBackground();
    // The builder (on the first call) or the steps of this frame.
    bool BuildShare();

    Engine& m_engine;
    std::map<std::string, Builder> m_builders;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_loaded;
    std::string m_pending;
    std::shared_ptr<SceneLoadOperation> m_async;
    std::unique_ptr<Scene> m_asyncScene;
    bool m_inSteps = false;
    int m_buildFrames = 0;
    std::chrono::steady_clock::duration m_longestBuildFrame{};
    std::chrono::steady_clock::duration m_stepBudget{};
};
