/*
 * Drives the game's frame and the life of its objects. Step runs the phases in a fixed order,
 * calling behaviours through lists that Enable fills and Disable empties. Slots emptied during a
 * walk stay as null holes until Compact closes them, so indices hold while callbacks run. Destroy
 * only queues; the memory goes at the end of the frame, after OnDisable and OnDestroy. Callbacks
 * can enable, disable or destroy almost anything, which is why loops here walk snapshots, weak
 * references or a length fixed beforehand.
 */
#include "platform/scene/Engine.h"

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SwitchableComponent.h"

#include <algorithm>
#include <cassert>

namespace {
Engine* g_current = nullptr;
uint64_t g_nextRunId = 1;
} // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_runId(g_nextRunId++), m_clock(std::move(clock)), m_routines(m_time), m_invokes(m_time),
      m_scenes(*this) {
    g_current = this;
    m_time.SetOnTimeScaleChanged([this](float value) { m_trace.Emit("timescale", {{"value", value}}); });
}

Engine::~Engine() {
    // Scenes go first, so OnDestroy callbacks still find the subsystems and Current().
    m_scenes.UnloadAll();
    m_subsystems.Clear();
    // Another engine may have become current since; its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::SetScreenSize(int width, int height) {
    // A size of 0 becomes 1, so a ratio of width to height never divides by zero.
    m_screenWidth = std::max(width, 1);
    m_screenHeight = std::max(height, 1);
}

// ---- The frame ----

void Engine::Step() {
    // With several engines alive, Current() follows the one that is stepping.
    g_current = this;

    // 1. Scene load point.
    std::string loaded = m_scenes.ProcessLoadPoint();
    if (!loaded.empty()) {
        m_time.MarkLevelLoad();
        m_trace.Emit("scene", {{"name", loaded}});
    }

    // 2. Input and time; focus changes since the last frame.
    m_subsystems.Each([](EngineSubsystem& s) { s.BeginFrame(); });
    int fixedSteps = m_time.BeginFrame(m_clock->FrameDelta());
    // The list is emptied before the callbacks run, so a focus change that arrives during them
    // waits for the next frame.
    for (bool focus : std::exchange(m_pendingFocus, {}))
        ForEachActive([focus](Behaviour& b) { b.OnApplicationFocus(focus); });

    // 3. Start for behaviours that have not started, in start priority order.
    RunStarts();

    // 4. Fixed steps.
    RunFixedSteps(fixedSteps);

    // 5. Update, then routines, delayed calls and the subsystems (tweens first: the standard
    // subsystems are created before any other).
    RunPhase(size_t(Behaviour::FramePhase::Update));
    // Routines resume after the whole Update phase, so they see what this frame's updates did, and
    // LateUpdate sees what the routines did.
    m_routines.ResumeUpdate();
    m_invokes.Update();
    m_subsystems.Each([](EngineSubsystem& s) { s.Update(); });

    // 6. LateUpdate.
    RunPhase(size_t(Behaviour::FramePhase::LateUpdate));
    m_subsystems.Each([](EngineSubsystem& s) { s.LateUpdate(); });

    // 7. Render, then the immediate-mode GUI pass.
    m_subsystems.Each([](EngineSubsystem& s) { s.Render(); });
    if (m_renderHook) m_renderHook();
    m_subsystems.Each([](EngineSubsystem& s) { s.DrawGui(); });
    m_subsystems.Each([](EngineSubsystem& s) { s.RenderOverlay(); });

    // 8. End of frame: routines waiting for it, quit, then destruction (last, so nothing in
    // this frame saw an object vanish under it).
    m_routines.ResumeEndOfFrame();
    // m_quit makes sure the quit callbacks are delivered once, however often quitting is asked
    // for.
    if (m_quitRequested && !m_quit) DeliverQuit();
    FlushDestroyed();
    // Compacting follows destruction to close the holes it left. No walk is under way here, so
    // indices may change.
    Compact();
}

void Engine::RunGuiPass(ImmediateGui& gui) {
    RunPhase(size_t(Behaviour::FramePhase::Gui), &gui);
}

void Engine::RunPhase(size_t phase, ImmediateGui* gui) {
    // As in ForEachActive: behaviours enabled during the walk wait for the next frame.
    static_assert(std::tuple_size_v<decltype(m_phases)> == Behaviour::kFramePhases);
    // The walk uses an index and not iterators, because an Enable inside a callback may append to
    // this list and move its storage.
    std::vector<Behaviour*>& list = m_phases[phase];
    // Update is phase 1, so its bit is 2. The base callback sets that bit: a behaviour without an
    // override costs one call, then leaves the list, and Enable reads the bit to keep it out from
    // then on.
    const uint8_t bit = uint8_t(1u << phase);
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        // A behaviour first enabled during Update is already in the LateUpdate list, but this test
        // holds it back until its Start has run.
        if (!b || !b->m_started) continue;
        switch (Behaviour::FramePhase(phase)) {
        case Behaviour::FramePhase::FixedUpdate: b->FixedUpdate(); break;
        case Behaviour::FramePhase::Update: b->Update(); break;
        case Behaviour::FramePhase::LateUpdate: b->LateUpdate(); break;
        case Behaviour::FramePhase::Gui: b->OnGui(*gui); break;
        }
        // The base body ran (and nothing else): the behaviour has no such callback.
        if ((b->m_withoutPhase & bit) && b->m_phaseIndex[phase] == int(i)) {
            list[i] = nullptr;
            b->m_phaseIndex[phase] = -1;
            m_activeDirty = true;
        }
    }
}

void Engine::ForEachActive(const std::function<void(Behaviour&)>& call) {
    // Behaviours enabled during the walk wait for the next frame; disabled ones leave a hole.
    for (size_t i = 0, n = m_active.size(); i < n; ++i) {
        Behaviour* b = m_active[i];
        if (b && b->m_started) call(*b);
    }
}

void Engine::RunStarts() {
    if (m_startQueue.empty()) return;
    std::vector<Behaviour*> starting;
    for (auto& ref : std::exchange(m_startQueue, {})) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        // Cleared before the checks below, so a behaviour that was disabled while queued can be
        // queued again by its next Enable.
        b->m_startQueued = false;
        if (b->m_enableCalled && !b->m_started && !b->GetObject().IsDestroyPending()) starting.push_back(b);
    }
    std::vector<Ref<Behaviour>> refs(starting.begin(), starting.end());
    for (auto& ref : refs) {
        Behaviour* b = ref.Get();
        // Checked again because an earlier Start in this loop may have disabled this one.
        if (!b || b->m_started || !b->m_enableCalled) continue;
        // Set before the call: if Start disables and re-enables its own behaviour, Enable must not
        // queue a second Start.
        b->m_started = true;
        b->Start();
    }
}

void Engine::RunFixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        m_time.BeginFixedStep();
        RunPhase(size_t(Behaviour::FramePhase::FixedUpdate));
        float fixedDelta = m_time.FixedDeltaTime();
        m_subsystems.Each([fixedDelta](EngineSubsystem& s) { s.FixedStep(fixedDelta); });
        m_time.EndFixedStep();
        // Runs once per step, so a frame with 3 steps can resume a routine three times, and a
        // frame with none leaves it waiting.
        m_routines.ResumePhysicsStep();
    }
}

void Engine::DeliverQuit() {
    m_quit = true;
    ForEachActive([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Engine::Compact() {
    if (!m_activeDirty) return;
    // For example, {A, null, C} becomes {A, C} and C's index goes from 2 to 1. Disable writes
    // through these indices, so each must be renumbered along with its list.
    std::erase(m_active, nullptr);
    for (size_t i = 0; i < m_active.size(); ++i) m_active[i]->m_activeIndex = static_cast<int>(i);
    for (size_t p = 0; p < m_phases.size(); ++p) {
        std::erase(m_phases[p], nullptr);
        for (size_t i = 0; i < m_phases[p].size(); ++i) m_phases[p][i]->m_phaseIndex[p] = static_cast<int>(i);
    }
    m_activeDirty = false;
}

// ---- Lifecycle ----

void Engine::Awaken(Behaviour& b) {
    if (b.m_awoken) return;
    b.m_awoken = true;
    b.Awake();
}

void Engine::Enable(Behaviour& b) {
    // m_enableCalled pairs OnEnable with OnDisable: neither runs twice in a row.
    if (b.m_enableCalled || !b.m_enabled || !b.m_awoken) return;
    if (!b.GetObject().ActiveInHierarchy() || b.GetObject().IsDestroyPending()) return;
    b.m_enableCalled = true;
    // The size before the push is the index the behaviour is about to get.
    b.m_activeIndex = static_cast<int>(m_active.size());
    m_active.push_back(&b);
    for (size_t p = 0; p < m_phases.size(); ++p) {
        if (b.m_withoutPhase & (1u << p)) continue;
        b.m_phaseIndex[p] = static_cast<int>(m_phases[p].size());
        m_phases[p].push_back(&b);
    }
    if (!b.m_started && !b.m_startQueued) {
        b.m_startQueued = true;
        m_startQueue.emplace_back(&b);
    }
    // Last, once the lists and indices are in place, so an OnEnable that disables its behaviour
    // again can be undone properly by Disable.
    b.OnEnable();
}

void Engine::Disable(Behaviour& b) {
    if (!b.m_enableCalled) return;
    // Cleared before OnDisable runs, so a nested Disable from that callback returns at once.
    b.m_enableCalled = false;
    if (b.m_activeIndex >= 0) {
        // Leaves a hole instead of erasing: a walk may be under way, and the other behaviours'
        // indices must stay true.
        m_active[static_cast<size_t>(b.m_activeIndex)] = nullptr;
        b.m_activeIndex = -1;
        m_activeDirty = true;
    }
    for (size_t p = 0; p < m_phases.size(); ++p)
        if (b.m_phaseIndex[p] >= 0) {
            m_phases[p][static_cast<size_t>(b.m_phaseIndex[p])] = nullptr;
            b.m_phaseIndex[p] = -1;
        }
    b.OnDisable();
}

void Engine::WakeObject(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    // Components added by an Awake are woken by OnComponentAttached; walk a snapshot.
    std::vector<Ref<Component>> components;
    for (auto& c : object.Components()) components.emplace_back(c.get());
    for (auto& ref : components)
        if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) {
            Awaken(*b);
            // Awake is free to do anything, so the reference is tested before the behaviour is
            // touched again.
            if (ref) Enable(*b);
        } else if (auto* s = dynamic_cast<SwitchableComponent*>(ref.Get())) {
            s->Refresh();
        }
}

void Engine::StartScene(Scene& scene) {
    // Set before the first Awake. Components attached while a scene is not running are ignored by
    // OnComponentAttached, so those added during this loop would otherwise never wake.
    scene.m_running = true;
    std::vector<Ref<SceneObject>> objects;
    for (auto& o : scene.Objects()) objects.emplace_back(o.get());
    for (auto& ref : objects)
        if (SceneObject* o = ref.Get()) WakeObject(*o);
}

void Engine::OnComponentAttached(Component& component) {
    SceneObject& object = component.GetObject();
    if (!object.GetScene().IsRunning() || !object.ActiveInHierarchy()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Ref<Behaviour> ref(b);
        Awaken(*b);
        if (ref) Enable(*b);
    } else if (auto* s = dynamic_cast<SwitchableComponent*>(&component)) {
        s->Refresh();
    }
}

void Engine::OnActivationChanged(SceneObject& object, bool nowActive) {
    if (!object.GetScene().IsRunning()) return;
    if (nowActive) {
        WakeObject(object);
        return;
    }
    for (auto& c : object.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            Disable(*b);
            // Deactivating an object ends its behaviours' routines for good; activating it again
            // does not bring them back. Delayed calls are left alone.
            m_routines.StopAll(b);
        } else if (auto* s = dynamic_cast<SwitchableComponent*>(c.get())) {
            s->Refresh();
        }
}

// Unlike deactivating the object, this stops no routines: it only takes the behaviour off the
// callback lists or puts it back.
void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.GetObject().GetScene().IsRunning()) return;
    if (b.m_enabled) {
        Enable(b);
    } else {
        Disable(b);
    }
}

// ---- Destruction ----

void Engine::Destroy(SceneObject& object) {
    if (object.m_destroyPending) return;
    // The object stays in memory until the end of the frame, but from now on lookups by tag or
    // bare name skip it and Enable refuses its behaviours.
    object.m_destroyPending = true;
    m_destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component) { m_destroyComponentQueue.emplace_back(&component); }

void Engine::FlushDestroyed() {
    // OnDestroy may ask for more destruction: drain until empty.
    while (!m_destroyQueue.empty() || !m_destroyComponentQueue.empty()) {
        // Each queue is swapped out before it is walked, so an OnDestroy can add to it without
        // disturbing the loop; the outer loop picks up the additions.
        for (auto& ref : std::exchange(m_destroyComponentQueue, {}))
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        for (auto& ref : std::exchange(m_destroyQueue, {}))
            if (SceneObject* o = ref.Get()) DestroyObjectNow(*o);
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Disable(*b);
        m_routines.StopAll(b);
        m_invokes.CancelAll(b);
        // A behaviour that never had Awake gets no OnDestroy either.
        if (b->m_awoken) b->OnDestroy();
    } else if (auto* s = dynamic_cast<SwitchableComponent*>(&component)) {
        s->Retire();
    }
    component.GetObject().RemoveComponent(component);
}

namespace {
// The object and its descendants, parents before children.
std::vector<SceneObject*> Subtree(SceneObject& root) {
    std::vector<SceneObject*> objects{&root};
    // The vector grows while it is walked. A root with children A and B, where A has a child C,
    // gives root, A, B, C; read backwards, children come before parents.
    for (size_t i = 0; i < objects.size(); ++i) {
        Transform& t = objects[i]->GetTransform();
        for (int c = 0; c < t.ChildCount(); ++c) objects.push_back(&t.GetChild(c)->GetObject());
    }
    return objects;
}
} // namespace

void Engine::RetireBehaviours(const std::vector<SceneObject*>& objects) {
    // Every behaviour goes quiet before any OnDestroy runs, so none sees a half-torn neighbour.
    for (SceneObject* o : objects) {
        // Marks the descendants too, as Destroy marked only the object it was given. An OnDestroy
        // below therefore cannot enable any of them again.
        o->m_destroyPending = true;
        for (auto& c : o->Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                Disable(*b);
                m_routines.StopAll(b);
                m_invokes.CancelAll(b);
            } else if (auto* s = dynamic_cast<SwitchableComponent*>(c.get())) {
                s->Retire();
            }
    }
    for (SceneObject* o : objects)
        for (auto& c : o->Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->m_awoken) b->OnDestroy();
}

void Engine::DestroyObjectNow(SceneObject& object) {
    // Callbacks first, then memory, children before parents.
    std::vector<SceneObject*> subtree = Subtree(object);
    RetireBehaviours(subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        (*it)->GetTransform().Unlink();
        (*it)->GetScene().Take(**it); // the returned owner frees it here
    }
}

void Engine::DestroySceneNow(Scene& scene) {
    // The persistent scene does not count as a scene change, so subsystems are not told about it.
    if (&scene != &m_scenes.PersistentScene()) m_subsystems.Each([](EngineSubsystem& s) { s.SceneUnloading(); });
    std::vector<SceneObject*> objects;
    for (auto& o : scene.Objects()) objects.push_back(o.get());
    RetireBehaviours(objects);
    // Hierarchy links go first so no destructor walks a freed parent.
    for (auto& o : scene.Objects()) {
        o->GetTransform().m_parent = nullptr;
        o->GetTransform().m_children.clear();
    }
    Transform::HierarchyChanged();
    scene.m_objects.clear();
    // Scenes may be torn down outside the end of a frame, so the holes are closed here. This must
    // not run while a callback list is being walked, as indices shift.
    Compact();
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, even when a child was passed in: a parent and its children stay in one
    // scene.
    SceneObject& root = object.GetTransform().Root().GetObject();
    Scene& from = root.GetScene();
    Scene& to = m_scenes.PersistentScene();
    if (&from == &to) return;
    // The subtree is listed in full before the first object changes owner.
    for (SceneObject* o : Subtree(root))
        if (auto owned = from.Take(*o)) to.Adopt(std::move(owned));
}

// ---- Lookups ----

void Engine::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    for (Scene* scene : m_scenes.LoadedScenes())
        for (auto& o : scene->Objects()) {
            if (o->IsDestroyPending()) continue;
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (auto& c : o->Components()) {
                if (!includeInactive) {
                    auto* b = dynamic_cast<Behaviour*>(c.get());
                    if (b && !b->Enabled()) continue;
                }
                // A visitor that returns false ends the search across all scenes, not just this
                // object.
                if (!visit(*c)) return;
            }
        }
}

SceneObject* Engine::FindWithTag(const std::string& tag) {
    for (Scene* scene : m_scenes.LoadedScenes())
        for (auto& o : scene->Objects())
            if (o->ActiveInHierarchy() && !o->IsDestroyPending() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

SceneObject* Engine::Find(const std::string& pathOrName) {
    size_t slash = pathOrName.find('/');
    if (slash != std::string::npos) {
        // "RatingCard/Star1" splits into the root name "RatingCard" and the path "Star1" below it.
        // If several roots share the name, the first one that has the path wins.
        std::string rootName = pathOrName.substr(0, slash);
        for (Scene* scene : m_scenes.LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (root->Name() == rootName)
                    if (Transform* t = root->GetTransform().Find(pathOrName.substr(slash + 1))) return &t->GetObject();
        return nullptr;
    }
    SceneObject* found = nullptr;
    for (Scene* scene : m_scenes.LoadedScenes())
        for (auto& o : scene->Objects()) {
            // Inactive objects are found too, unlike in FindWithTag.
            if (o->Name() != pathOrName || o->IsDestroyPending()) continue;
            if (found) {
                Log::Warning("Scene: more than one object is named '" + pathOrName + "'; use its path");
                // A name that fits two objects gives nothing, rather than whichever happens to
                // come first.
                return nullptr;
            }
            found = o.get();
        }
    return found;
}
