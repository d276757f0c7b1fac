/*
 * Walks render components through their life cycle and checks which of them the render world lists
 * at each point. A table of type-erased functions lets one test body drive five component types
 * alike, while two more tests cover list order and particle simulation. Scenes are built inside
 * LoadAndStep, whose callback stores pointers for the test to use afterwards. Membership is read
 * straight after each switch with no frame in between; destruction is the exception and needs a
 * Step before the lists change.
 */
#include "EngineFixture.h"

#include "content/MeshFactory.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <functional>

namespace {

// Converts each T* to its base pointer, so lists of different component types come back as one
// type and can be compared by address.
template <class T>
std::vector<const Component*> Listed(const std::vector<T*>& list) {
    return std::vector<const Component*>(list.begin(), list.end());
}

/// One kind of component the render world keeps: how to add one, switch it and find its list.
struct Kind {
    const char* name;
    std::function<Component&(SceneObject&)> add;
    std::function<void(Component&, bool)> setEnabled;
    std::function<std::vector<const Component*>(RenderWorld&)> list;
};

// The downcast is unchecked: c must really be a T. Each row of the table keeps this by pairing an
// add function with the SetEnabled of the same type.
template <class T>
void SetEnabled(Component& c, bool enabled) {
    static_cast<T&>(c).SetEnabled(enabled);
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"mesh renderer",
         [](SceneObject& o) -> Component& {
             return o.AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>());
         },
         SetEnabled<MeshRenderer>, [](RenderWorld& w) { return Listed(w.MeshRenderers()); }},
        {"camera", [](SceneObject& o) -> Component& { return o.AddComponent<Camera>(); }, SetEnabled<Camera>,
         [](RenderWorld& w) { return Listed(w.Cameras()); }},
        {"light", [](SceneObject& o) -> Component& { return o.AddComponent<Light>(LightType::Point); },
         SetEnabled<Light>, [](RenderWorld& w) { return Listed(w.Lights()); }},
        {"particle system", [](SceneObject& o) -> Component& { return o.AddComponent<ParticleSystem>(); },
         SetEnabled<ParticleSystem>, [](RenderWorld& w) { return Listed(w.ParticleSystems()); }},
        {"indicator target", [](SceneObject& o) -> Component& { return o.AddComponent<OffscreenIndicatorTarget>(); },
         SetEnabled<OffscreenIndicatorTarget>, [](RenderWorld& w) { return Listed(w.IndicatorTargets()); }},
    };
    return kinds;
}

class RenderWorldTest : public EngineFixture {
protected:
    RenderWorld& world() { return engine.Subsystems().Get<RenderWorld>(); }
    // Fetches the list anew on each call, so the answer reflects the last change made, and looks
    // for the address, not for an equal component.
    bool Has(const Kind& kind, const Component& c) {
        const std::vector<const Component*> list = kind.list(world());
        return std::find(list.begin(), list.end(), &c) != list.end();
    }
};

} // namespace

TEST_F(RenderWorldTest, ComponentsJoinWhenEnabledAndLeaveWhenDisabledDeactivatedOrDestroyed) {
    for (const Kind& kind : Kinds()) {
        SceneObject* parent = nullptr;
        Component* item = nullptr;
        Component* other = nullptr;
        LoadAndStep(kind.name, [&](Scene& s) {
            parent = &s.CreateObject("Parent");
            item = &kind.add(s.CreateObject("Item", &parent->GetTransform()));
            other = &kind.add(s.CreateObject("Other"));
        });
        EXPECT_TRUE(Has(kind, *item)) << kind.name << ": in the world once its scene starts";

        kind.setEnabled(*item, false);
        EXPECT_FALSE(Has(kind, *item)) << kind.name << " disabled";
        kind.setEnabled(*item, true);
        EXPECT_TRUE(Has(kind, *item)) << kind.name << " enabled again";

        // The item sits on a child, so this checks that a parent's state reaches it.
        parent->SetActive(false);
        EXPECT_FALSE(Has(kind, *item)) << kind.name << ": parent deactivated";
        // Switched off while already out of the world: reactivating the parent must not bring it
        // back, since joining takes both an enabled component and an active hierarchy.
        kind.setEnabled(*item, false);
        parent->SetActive(true);
        EXPECT_FALSE(Has(kind, *item)) << kind.name << ": disabled, under a reactivated parent";
        kind.setEnabled(*item, true);
        EXPECT_TRUE(Has(kind, *item)) << kind.name;

        // Two routes to destruction: the object above the item, and the other component by itself.
        // Both entries must be gone for the list to be empty after the step.
        engine.Destroy(*parent);
        engine.Destroy(*other);
        EXPECT_TRUE(Has(kind, *item)) << kind.name << ": destruction waits for the end of the frame";
        Step();
        EXPECT_TRUE(kind.list(world()).empty()) << kind.name << ": object and component destroyed";

        Component& added = kind.add(engine.Scenes().ActiveScene().CreateObject("Late"));
        EXPECT_TRUE(Has(kind, added)) << kind.name << ": added to an active object at run time";
        LoadAndStep(std::string(kind.name) + " gone", [](Scene&) {});
        EXPECT_TRUE(kind.list(world()).empty()) << kind.name << ": the unloaded scene leaves nothing behind";
    }
}

TEST_F(RenderWorldTest, ListsStayInCreationOrderWhateverOrderThingsJoin) {
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    LoadAndStep("S", [&](Scene& s) {
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = s.CreateObject("Item");
            renderers.push_back(&o.AddComponent<MeshRenderer>());
            cameras.push_back(&o.AddComponent<Camera>());
        }
    });
    // Object 2 is left active, so its renderer leaves through its own flag below while its camera
    // stays listed. Renderers 3 and 5 remain.
    for (int i : {4, 1, 0}) {
        renderers[size_t(i)]->SetEnabled(false);
        cameras[size_t(i)]->GetObject().SetActive(false);
    }
    renderers[2]->SetEnabled(false);
    EXPECT_EQ(world().MeshRenderers(), (std::vector<MeshRenderer*>{renderers[3], renderers[5]}));
    // Rejoining in this order would give 3, 5, 0, 4, 2, 1 if newcomers were simply appended; the
    // lists must read 0 to 5 again.
    for (int i : {0, 4, 2, 1}) {
        renderers[size_t(i)]->SetEnabled(true);
        cameras[size_t(i)]->GetObject().SetActive(true);
    }
    EXPECT_EQ(world().MeshRenderers(), renderers);
    EXPECT_EQ(world().Cameras(), cameras);
}

TEST_F(RenderWorldTest, OnlyParticleSystemsInTheWorldAreSimulated) {
    engine.Subsystems().Get<Renderer>();
    ParticleSystem* ps = nullptr;
    LoadAndStep("fx", [&](Scene& s) {
        ps = &s.CreateObject("Fx").AddComponent<ParticleSystem>();
        ps->Main().emissionRate = 60.0f;
        // Longer than the 2.5 seconds the test runs, so no particle expires and the count can only
        // stand still or grow.
        ps->Main().startLifetimeMin = ps->Main().startLifetimeMax = 10.0f;
    });
    StepSeconds(0.5);
    ASSERT_GT(ps->ParticleCount(), 0);
    // The two ways out of the world. Each pass ends switched on, so the next starts from a running
    // system.
    for (const std::function<void(bool)>& on : std::vector<std::function<void(bool)>>{
             [&](bool b) { ps->SetEnabled(b); }, [&](bool b) { ps->GetObject().SetActive(b); }}) {
        on(false);
        // Counted after switching off, so the check is on what later frames do, not on the switch
        // itself.
        const int frozen = ps->ParticleCount();
        StepSeconds(0.5);
        EXPECT_EQ(ps->ParticleCount(), frozen);
        on(true);
        StepSeconds(0.5);
        EXPECT_GT(ps->ParticleCount(), frozen);
    }
}
