#pragma once

#include "platform/log/EventTrace.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SubsystemRegistry.h"
#include "platform/time/Clock.h"
#include "platform/time/GameTime.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Behaviour;
class ImmediateGui;

/// One running game world: scenes, time, routines, delayed calls and the frame loop. Input, tweens, the
/// GUI pass, settings and every other service are subsystems added by whoever assembles the engine
/// (AddStandardSubsystems). The most recently constructed engine is `Current()` (the managers'
/// singletons find it there). Main thread only.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();
    /// Distinguishes engines built one after another in the same process.
    uint64_t RunId() const { return m_runId; }

    /// Runs one frame in the fixed phase order (load point, input and time, Start, fixed steps,
    /// Update, LateUpdate, render and GUI, end of frame, destruction).
    void Step();

    GameTime& Time() { return m_time; }
    SceneManager& Scenes() { return m_scenes; }
    RoutineScheduler& Routines() { return m_routines; }
    InvokeScheduler& Invokes() { return m_invokes; }
    EventTrace& Trace() { return m_trace; }
    AssetStore& Assets() { return m_assets; }
    /// Input, tweens, physics, navigation, audio, rendering and other services with frame work.
    SubsystemRegistry& Subsystems() { return m_subsystems; }

    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);
    /// Refresh rate of the screen's current mode in hertz (60 until the window reports one).
    int ScreenRefreshRate() const { return m_screenRefreshRate; }
    void SetScreenRefreshRate(int hertz) { m_screenRefreshRate = hertz; }

    /// Called in the render phase, after cameras would draw and before the GUI pass.
    void SetRenderHook(std::function<void()> hook) { m_renderHook = std::move(hook); }
    /// Calls OnGui with `gui` on every started behaviour that is active and enabled (the GUI pass
    /// subsystem does it in the render phase).
    void RunGuiPass(ImmediateGui& gui);

    /// Destroys `object` and its children at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Keeps `object` (with its whole hierarchy) across scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    /// First active, enabled T in the loaded scenes (inactive ones too when asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&found](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
        return found;
    }
    /// First active object with `tag`.
    SceneObject* FindWithTag(const std::string& tag);
    /// By path from a scene root ("Level4/Props/BoneFire"), or by name when only one object has it.
    SceneObject* Find(const std::string& pathOrName);

    /// Asks the application to quit at the end of this frame (OnApplicationQuit goes to every behaviour).
    void RequestQuit() { m_quitRequested = true; }
    bool HasQuit() const { return m_quit; }
    /// Focus changes are delivered at the start of the next frame.
    void SetFocus(bool hasFocus) { m_pendingFocus.push_back(hasFocus); }

    // Scene side.
    void StartScene(Scene& scene);
    void DestroySceneNow(Scene& scene);
    void OnComponentAttached(Component& component);
    void OnActivationChanged(SceneObject& object, bool nowActive);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);

private:
    void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);
    void ForEachActive(const std::function<void(Behaviour&)>& call);
    /// Calls the phase's callback on each started behaviour of its list, in the order they were enabled.
    void RunPhase(size_t phase, ImmediateGui* gui = nullptr);
    void WakeObject(SceneObject& object);
    void Awaken(Behaviour& b);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void RunStarts();
    void RunFixedSteps(int steps);
    void FlushDestroyed();
    void RetireBehaviours(const std::vector<SceneObject*>& objects);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void DeliverQuit();

    uint64_t m_runId;
    std::unique_ptr<Clock> m_clock;
    GameTime m_time;
    RoutineScheduler m_routines;
    InvokeScheduler m_invokes;
    EventTrace m_trace;
    AssetStore m_assets;
    SubsystemRegistry m_subsystems;
    std::function<void()> m_renderHook;
    int m_screenWidth = 1280;
    int m_screenHeight = 720;
    int m_screenRefreshRate = 60;

    std::vector<Behaviour*> m_active;
    // Per frame phase, the enabled behaviours that override its callback, in m_active's order.
    std::array<std::vector<Behaviour*>, 4> m_phases;
    bool m_activeDirty = false;
    std::vector<Ref<Behaviour>> m_startQueue;
    std::vector<Ref<SceneObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_destroyComponentQueue;
    std::vector<bool> m_pendingFocus;
    bool m_quitRequested = false;
    bool m_quit = false;
    // Declared last: its scenes go first, while the services above still exist.
    SceneManager m_scenes;
};
