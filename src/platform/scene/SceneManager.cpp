/*
 * Turns load requests into running scenes, with one loaded scene at a time beside a persistent
 * one. LoadScene and LoadSceneAsync only record a request; ProcessLoadPoint later builds the scene
 * and hands it to Activate, which destroys the old scene before it starts the new one. A
 * foreground request waits in m_pending as a name, a background one in m_async, with its built
 * scene held in m_asyncScene.
 */
#include "platform/scene/SceneManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine), m_persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {
    m_persistent->m_running = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { m_builders[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene: no scene named '" + name + "'");
        return;
    }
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
    // A newer background request replaces the older one, whose holder sees failed and isDone both
    // true.
    if (m_async) m_async->failed = m_async->isDone = true;
    m_async = op;
    m_asyncScene.reset();
    return op;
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
    // Indexing would insert an empty builder for an unknown name, and calling that throws, so both
    // load methods check the name first.
    m_builders[name](*scene);
    return scene;
}

std::string SceneManager::ProcessLoadPoint() {
    // A foreground load wins over a background one still held.
    if (!m_pending.empty()) {
        std::string name = std::move(m_pending);
        // Emptied before building, so a LoadScene called by the builder or the starting scene
        // stays queued for the next load point.
        m_pending.clear();
        if (m_async) {
            m_async->failed = m_async->isDone = true;
            m_async.reset();
            m_asyncScene.reset();
        }
        Activate(Build(name));
        return name;
    }
    if (!m_async) return {};
    // Built once: progress goes from 0 to 0.9 in one step, and later calls only check whether
    // activation is allowed.
    if (!m_asyncScene) {
        m_asyncScene = Build(m_async->sceneName);
        m_async->progress = 0.9f;
    }
    if (!m_async->allowSceneActivation) return {};
    std::string name = m_async->sceneName;
    // Moved out before activation, so a background load requested while the scene starts is not
    // lost.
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
    m_loaded = std::move(scene);
    m_engine.StartScene(*m_loaded);
}

void SceneManager::UnloadAll() {
    if (m_loaded) m_engine.DestroySceneNow(*m_loaded);
    m_loaded.reset();
    m_engine.DestroySceneNow(*m_persistent);
    m_asyncScene.reset();
}
