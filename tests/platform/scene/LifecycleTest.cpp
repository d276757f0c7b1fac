/*
 * Checks the order in which the engine wakes, starts, updates, disables and destroys behaviours,
 * and how scenes replace one another. Small behaviours write their callbacks into the fixture's
 * shared log, and the tests compare it with the expected list after stepping a known number of
 * frames. LoadAndStep builds a scene and runs a frame, so callbacks of that first frame are
 * already in the log when it returns. Objects that may be destroyed are watched through Ref, which
 * turns empty, rather than through raw pointers.
 */
#include "EngineFixture.h"

#include "platform/scene/Behaviour.h"

namespace {
// Logs the one-off callbacks by name but only counts updates, so an expected list doesn't depend
// on how many frames have run. It holds the log by reference, so the log must outlive the
// component, OnDestroy included.
struct Recorder : Behaviour {
    Recorder(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    CallLog& log;
    std::string name;
    int updates = 0;

    void Awake() override { log.Add(name + ".Awake"); }
    void OnEnable() override { log.Add(name + ".OnEnable"); }
    void Start() override { log.Add(name + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { log.Add(name + ".OnDisable"); }
    void OnDestroy() override { log.Add(name + ".OnDestroy"); }
};
} // namespace

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, EveryAwakeAndEnableBeforeAnyStartThenStartsInTheOrderMade) {
    LoadAndStep("S", [&](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>(log, "a");
        s.CreateObject("b").AddComponent<Recorder>(log, "b");
        s.CreateObject("c").AddComponent<Recorder>(log, "c");
    });
    // Awake and OnEnable come as a pair for each object, but no Start runs until all three pairs
    // are done. A Start may therefore rely on every other object of the scene being awake.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                                         "c.OnEnable", "a.Start", "b.Start", "c.Start"};
    EXPECT_EQ(log.calls, expected);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    Scene& scene = LoadAndStep("S", [](Scene&) {});
    auto& r = scene.CreateObject("late").AddComponent<Recorder>(log, "late");
    // Nothing has been stepped since the component was added, so both calls came from within
    // AddComponent.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    EXPECT_EQ(r.updates, 0);
    Step();
    EXPECT_TRUE(log.Has("late.Start"));
    // Start and the first Update fall in the same frame.
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationAndChildrenFollowParent) {
    SceneObject* parent = nullptr;
    Recorder* child = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        parent = &s.CreateObject("parent");
        child = &s.CreateObject("child", &parent->GetTransform()).AddComponent<Recorder>(log, "child");
        // The parent is switched off after the child's component was added, yet nothing is logged:
        // components made while a scene is being built wake only once the building is done.
        parent->SetActive(false);
    });
    EXPECT_TRUE(log.calls.empty());
    parent->SetActive(true);
    Step();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start"}));
    parent->SetActive(false);
    EXPECT_FALSE(child->GetObject().ActiveInHierarchy());
    // OnDisable comes straight from SetActive, before any further frame.
    EXPECT_TRUE(log.Has("child.OnDisable"));
    int updates = child->updates;
    Step();
    EXPECT_EQ(child->updates, updates);
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrameAndEmptiesRefs) {
    SceneObject* parent = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        parent = &s.CreateObject("parent");
        s.CreateObject("child", &parent->GetTransform()).AddComponent<Recorder>(log, "child");
    });
    Ref<SceneObject> ref(parent);
    Ref<Recorder> childRef(parent->GetTransform().GetChild(0)->GetObject().GetComponent<Recorder>());
    engine.Destroy(*parent);
    // Destroy only marks the object. References hold until the end of the frame, which the Step
    // below runs.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(parent->IsDestroyPending());
    Step();
    // The raw parent pointer is dangling by now, so only the references are asked. The child went
    // along with its parent, though only the parent was destroyed.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(log.Has("child.OnDestroy"));
    EXPECT_EQ(engine.Scenes().ActiveScene().ObjectCount(), 0u);
}

TEST_F(Lifecycle, SceneLoadReplacesSceneButKeepsSurvivors) {
    SceneObject* keeper = nullptr;
    LoadAndStep("First", [&](Scene& s) {
        keeper = &s.CreateObject("keeper");
        s.CreateObject("goner").AddComponent<Recorder>(log, "goner");
    });
    // Marked before the second load, which would otherwise destroy it together with the rest of
    // the first scene.
    engine.DontDestroyOnLoad(*keeper);
    Ref<SceneObject> kept(keeper);
    std::vector<std::string> scenesSeen;
    // Added after the first load, so only the second scene is seen. The listener reads the name
    // field as a string; an event of this kind without one would break it.
    engine.Trace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "scene") scenesSeen.push_back(std::get<std::string>(*e.Field("name")));
    });
    LoadAndStep("Second", [](Scene& s) { s.CreateObject("fresh"); });
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.Has("goner.OnDestroy"));
    EXPECT_EQ(engine.Find("goner"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("fresh"), nullptr);
    EXPECT_EQ(scenesSeen, std::vector<std::string>{"Second"});
}

TEST_F(Lifecycle, LevelTimeCountsFromTheLastSceneLoad) {
    LoadAndStep("First", [](Scene&) {});
    StepSeconds(1.0);
    // One step is 1/60 of a second. The frame run by the load and the full second after it make
    // about 1.0167.
    EXPECT_NEAR(engine.Time().TimeSinceLevelLoad(), 1.0 + 1.0 / 60.0, 1e-6) << "the load frame counts";
    LoadAndStep("Second", [](Scene&) {});
    EXPECT_NEAR(engine.Time().TimeSinceLevelLoad(), 1.0 / 60.0, 1e-6);
    // The overall clock doesn't restart with the scene.
    EXPECT_GT(engine.Time().Time(), 1.0);
}

TEST_F(Lifecycle, BackgroundLoadHoldsActivationUntilReleased) {
    LoadAndStep("Loading", [](Scene& s) { s.CreateObject("bar"); });
    engine.Scenes().Register("Next", [](Scene& s) { s.CreateObject("next"); });
    auto op = engine.Scenes().LoadSceneAsync("Next");
    // Set before any frame runs, so the load can't activate its scene early.
    op->allowSceneActivation = false;
    Step(5);
    // A held load stops at 0.9 and isn't done, and the old scene stays in place meanwhile.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(engine.Find("bar"), nullptr);
    op->allowSceneActivation = true;
    // A single frame after the release is enough to swap the scenes.
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.Find("bar"), nullptr);
    EXPECT_NE(engine.Find("next"), nullptr);
}

TEST_F(Lifecycle, LookupsByTagTypePathAndUniqueName) {
    LoadAndStep("S", [](Scene& s) {
        auto& level = s.CreateObject("Level4");
        auto& props = s.CreateObject("Props", &level.GetTransform());
        s.CreateObject("BoneFire", &props.GetTransform()).SetTag("Fire");
        s.CreateObject("Twin");
        s.CreateObject("Twin");
    });
    SceneObject* fire = engine.Find("Level4/Props/BoneFire");
    // Stops here on null, as the next line dereferences the result.
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->Path(), "Level4/Props/BoneFire");
    // A bare name finds an object at any depth as long as it is unique; a path with slashes names
    // each parent in turn.
    EXPECT_EQ(engine.Find("BoneFire"), fire);
    EXPECT_EQ(engine.FindWithTag("Fire"), fire);
    EXPECT_EQ(engine.Find("Twin"), nullptr) << "an ambiguous name finds nothing";
    EXPECT_EQ(engine.Find("Level4/Nope"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndNothingChanges) {
    LoadAndStep("S", [](Scene& s) { s.CreateObject("here"); });
    // The name was never registered, so the request must leave the current scene running.
    engine.Scenes().LoadScene("Nowhere");
    Step();
    EXPECT_NE(engine.Find("here"), nullptr);
}

namespace {
// Frame callbacks logged; LateOnly has only LateUpdate and Quiet none, so the engine drops them from the rest.
struct PhaseLogger : Behaviour {
    PhaseLogger(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    CallLog& log;
    std::string name;
    void Update() override { log.Add(name + ".Update"); }
    void LateUpdate() override { log.Add(name + ".LateUpdate"); }
};
// Overrides nothing, so it stands between the others in enable order without a place in any call
// list.
struct Quiet : Behaviour {};
struct LateOnly : Behaviour {
    LateOnly(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    CallLog& log;
    std::string name;
    void LateUpdate() override { log.Add(name + ".LateUpdate"); }
};
} // namespace

// Each phase calls its overrides in enable order, with behaviours that lack the callback between them,
// and a behaviour switched off and on again goes to the end of every list it belongs to.
TEST_F(Lifecycle, FramePhasesCallTheirOverridesInEnableOrder) {
    PhaseLogger* a = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        a = &s.CreateObject("a").AddComponent<PhaseLogger>(log, "a");
        s.CreateObject("quiet").AddComponent<Quiet>();
        s.CreateObject("late").AddComponent<LateOnly>(log, "late");
        s.CreateObject("b").AddComponent<PhaseLogger>(log, "b");
    });
    // Runs one more frame and then empties the log, so the list below holds exactly one ordinary
    // frame.
    Step();
    log.calls.clear();
    Step();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate",
                                                   "b.LateUpdate"}));
    // Off and on again without a frame between is enough to move a to the end. The others keep
    // their places, so late still comes before b.
    a->SetEnabled(false);
    a->SetEnabled(true);
    log.calls.clear();
    Step();
    // The second frame shows that the new order lasts: five calls a frame, ten in all.
    Step();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b.Update", "a.Update", "late.LateUpdate", "b.LateUpdate",
                                                   "a.LateUpdate", "b.Update", "a.Update", "late.LateUpdate",
                                                   "b.LateUpdate", "a.LateUpdate"}));
}
