/*
 * Turns load requests into a swap of the loaded scene. LoadScene and LoadSceneAsync only record
 * what is wanted; ProcessLoadPoint later builds it and hands the result to Activate. With building
 * in steps on, a foreground request becomes a background operation too, so both kinds share
 * m_async and m_asyncScene, and one such build exists at a time. Progress 0.9 marks a built scene
 * that may still be waiting for permission to activate.
 */
#include "platform/scene/SceneManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <algorithm>

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine), m_persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {
    // This scene never goes through Activate, so it is marked running here for its components to
    // wake when added.
    m_persistent->m_running = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { m_builders[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene: no scene named '" + name + "'");
        return;
    }
    // A second request before the load point overwrites the first.
    m_pending = name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("Scene: no scene named '" + name + "'");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // The replaced operation is ended as failed, so a caller polling isDone does not wait forever.
    // Dropping its half-built scene makes BuildShare start over with the new name.
    if (m_async) m_async->failed = m_async->isDone = true;
    m_async = op;
    m_asyncScene.reset();
    return op;
}

void SceneManager::SetBuildInSteps(bool inSteps, std::chrono::steady_clock::duration budget) {
    m_inSteps = inSteps;
    m_stepBudget = budget;
}

Scene& SceneManager::ActiveScene() { return m_loaded ? *m_loaded : *m_persistent; }

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    if (m_loaded) scenes.push_back(m_loaded.get());
    scenes.push_back(m_persistent.get());
    return scenes;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(m_engine, name);
    m_builders[name](*scene);
    scene->BuildSteps().RunAll();
    return scene;
}

bool SceneManager::BuildBackground() {
    // A built scene held back by allowSceneActivation returns here each time, without being built
    // or traced again.
    if (m_async->progress >= 0.9f) return true;
    const auto started = std::chrono::steady_clock::now();
    const bool built = BuildShare();
    m_longestBuildFrame = std::max(m_longestBuildFrame, std::chrono::steady_clock::now() - started);
    if (!built) return false;
    m_async->progress = 0.9f;
    // A build in steps says how many frames it took, the longest share, and the scene shown meanwhile.
    if (m_inSteps)
        m_engine.Trace().Emit("scene_build",
                              {{"name", m_async->sceneName},
                               {"frames", int64_t(m_buildFrames)},
                               {"longest_ms", std::chrono::duration<double, std::milli>(m_longestBuildFrame).count()},
                               {"during", ActiveScene().Name()}});
    return true;
}

bool SceneManager::BuildShare() {
    ++m_buildFrames;
    if (!m_asyncScene) {
        // The builder's frame counts as the first: a builder followed by steps over two more
        // frames reports 3.
        m_buildFrames = 1;
        m_longestBuildFrame = {};
        // The builder's own part takes this frame; its steps begin on the next.
        m_asyncScene = std::make_unique<Scene>(m_engine, m_async->sceneName);
        m_builders[m_async->sceneName](*m_asyncScene);
        if (m_inSteps && !m_asyncScene->BuildSteps().Empty()) return false;
    }
    if (m_inSteps) {
        if (!m_asyncScene->BuildSteps().Advance(m_stepBudget)) return false;
    } else {
        m_asyncScene->BuildSteps().RunAll();
    }
    return true;
}

std::string SceneManager::ProcessLoadPoint() {
    // A foreground load wins over a background one still held.
    if (!m_pending.empty()) {
        std::string name = std::move(m_pending);
        m_pending.clear();
        if (m_async) {
            m_async->failed = m_async->isDone = true;
            m_async.reset();
            m_asyncScene.reset();
        }
        if (!m_inSteps) {
            Activate(Build(name));
            return name;
        }
        // Built over the next frames like a background load, and let in as soon as it is built.
        m_async = std::make_shared<SceneLoadOperation>();
        m_async->sceneName = name;
    }
    if (!m_async) return {};
    if (!BuildBackground()) return {};
    if (!m_async->allowSceneActivation) return {};
    std::string name = m_async->sceneName;
    // m_async is emptied before Activate, so a load requested during the swap gets its own
    // operation instead of failing this one.
    auto op = std::move(m_async);
    Activate(std::move(m_asyncScene));
    op->progress = 1.0f;
    op->isDone = true;
    return name;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    if (m_loaded) {
        m_engine.DestroySceneNow(*m_loaded);
        m_loaded.reset();
    }
    // Set before StartScene, so ActiveScene already answers with the new scene while its objects
    // start.
    m_loaded = std::move(scene);
    m_engine.StartScene(*m_loaded);
}

void SceneManager::UnloadAll() {
    if (m_loaded) m_engine.DestroySceneNow(*m_loaded);
    m_loaded.reset();
    // Only the contents are destroyed; the persistent Scene itself stays, so ActiveScene still has
    // one to return.
    m_engine.DestroySceneNow(*m_persistent);
    m_asyncScene.reset();
}
