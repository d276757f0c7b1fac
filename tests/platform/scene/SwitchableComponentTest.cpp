/*
 * Tests components that count as active only while they are enabled, their object is active in the
 * hierarchy and the scene has started. A Switch logs "on" and "off" at each change, and a
 * Neighbour behaviour logs its own callbacks into the same log, so that one sequence shows how the
 * two kinds interleave. SetUp loads a scene that already leaves one "on" in the log, which is why
 * most tests clear it first. Destruction and scene unloading are checked through the order of the
 * entries.
 */
#include "EngineFixture.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/SwitchableComponent.h"

namespace {

/// Logs "on" and "off" as it starts and stops counting.
struct Switch : SwitchableComponent {
    explicit Switch(CallLog& log) : log(log) {}
    CallLog& log;
    void OnEnable() override { log.Add("on"); }
    void OnDisable() override { log.Add("off"); }
};

/// A behaviour beside the switch, to see the two kinds of callback interleave.
struct Neighbour : Behaviour {
    explicit Neighbour(CallLog& log) : log(log) {}
    CallLog& log;
    void Awake() override { log.Add("Awake"); }
    void OnEnable() override { log.Add("OnEnable"); }
    void Start() override { log.Add("Start"); }
    void OnDisable() override { log.Add("OnDisable"); }
    void OnDestroy() override {
        log.Add("OnDestroy");
        // Switching the dying object off and on again must not bring its switch back.
        GetObject().SetActive(false);
        // The expected log for a destroyed object ends with "OnDestroy", so an "OnEnable" or "on"
        // caused by this call would fail the test.
        GetObject().SetActive(true);
    }
};

/// A running scene of parent "Root" > child "Item" holding a Switch, and an inactive "Shelf".
class SwitchableComponentTest : public EngineFixture {
protected:
    void SetUp() override {
        LoadAndStep("S", [this](Scene& s) {
            root = &s.CreateObject("Root");
            item = &s.CreateObject("Item", &root->GetTransform());
            component = &item->AddComponent<Switch>(log);
            // Sampled inside the builder, as the state changes once the scene starts. The field
            // begins as true, so the later check for false also fails if this line never ran.
            countingWhileBuilt = component->IsActiveAndEnabled();
            shelf = &s.CreateObject("Shelf");
            shelf->SetActive(false);
        });
    }

    SceneObject* root = nullptr;
    SceneObject* item = nullptr;
    SceneObject* shelf = nullptr;
    Switch* component = nullptr;
    bool countingWhileBuilt = true;
};

} // namespace

TEST_F(SwitchableComponentTest, CountsOnceTheSceneStartsAndFollowsEveryWayOfSwitchingOff) {
    EXPECT_FALSE(countingWhileBuilt) << "a scene being built counts nothing yet";
    ASSERT_EQ(log.calls, std::vector<std::string>{"on"});

    struct Case {
        const char* name;
        std::function<void()> off;
        std::function<void()> on;
    };
    const std::vector<Case> cases = {
        {"disabled", [&] { component->SetEnabled(false); }, [&] { component->SetEnabled(true); }},
        {"object deactivated", [&] { item->SetActive(false); }, [&] { item->SetActive(true); }},
        {"parent deactivated", [&] { root->SetActive(false); }, [&] { root->SetActive(true); }},
        {"moved under an inactive parent", [&] { item->GetTransform().SetParent(&shelf->GetTransform(), false); },
         [&] { item->GetTransform().SetParent(&root->GetTransform(), false); }},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        c.off();
        EXPECT_FALSE(component->IsActiveAndEnabled()) << c.name;
        // Switching off a second time must log nothing: the expected entries are one "off" and one
        // "on", although off() is called twice. Each case must also restore the starting state,
        // because the next one uses the same objects.
        c.off();
        c.on();
        EXPECT_TRUE(component->IsActiveAndEnabled()) << c.name;
        EXPECT_EQ(log.calls, (std::vector<std::string>{"off", "on"})) << c.name << ": one call per change";
    }

    // Disabled and deactivated: only both switched back on make it count again.
    log.calls.clear();
    component->SetEnabled(false);
    root->SetActive(false);
    root->SetActive(true);
    // The log holds just "off" here. Root's two switches change nothing, as the component was
    // already disabled; SetEnabled(true) then adds the single "on".
    EXPECT_FALSE(component->IsActiveAndEnabled());
    component->SetEnabled(true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"off", "on"}));
}

TEST_F(SwitchableComponentTest, AddedAtRunTimeCountsAtOnceOnAnActiveObjectOnlyWhenItIsActivated) {
    log.calls.clear();
    Switch& now = root->AddComponent<Switch>(log);
    EXPECT_TRUE(now.IsActiveAndEnabled());
    Switch& later = shelf->AddComponent<Switch>(log);
    EXPECT_FALSE(later.IsActiveAndEnabled());
    EXPECT_EQ(log.calls, std::vector<std::string>{"on"});
    // The component was enabled all along but sat on an inactive object, so this activation gives
    // the second "on".
    shelf->SetActive(true);
    EXPECT_TRUE(later.IsActiveAndEnabled());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"on", "on"}));
}

TEST_F(SwitchableComponentTest, DestroyedComponentsStopCountingAtTheEndOfTheFrameAndNeverAgain) {
    for (bool wholeObject : {false, true}) {
        // The first pass destroys just the component and leaves its holder alive, so the second
        // adds another "Holder" to the same scene. The shared name does no harm, since the objects
        // are reached by reference and not looked up.
        SceneObject& holder = engine.Scenes().ActiveScene().CreateObject("Holder");
        holder.AddComponent<Neighbour>(log);
        Switch& doomed = holder.AddComponent<Switch>(log);
        // Lets Start run and be logged before the log is cleared, so that what follows comes from
        // the destruction alone.
        Step();
        log.calls.clear();
        if (wholeObject) {
            engine.Destroy(holder);
        } else {
            engine.Destroy(doomed);
        }
        EXPECT_TRUE(doomed.IsActiveAndEnabled()) << "destruction waits for the end of the frame";
        // The doomed reference is dead after this step, so the result is read from the log. With
        // just the component destroyed, Neighbour stays quiet and the log holds a single "off".
        Step();
        // Behaviours go quiet and switches off before any OnDestroy.
        const std::vector<std::string> expected =
            wholeObject ? std::vector<std::string>{"OnDisable", "off", "OnDestroy"} : std::vector<std::string>{"off"};
        EXPECT_EQ(log.calls, expected) << (wholeObject ? "object destroyed" : "component destroyed");
    }
}

TEST_F(SwitchableComponentTest, SceneUnloadSwitchesEverythingOffAndTheNextSceneOn) {
    log.calls.clear();
    LoadAndStep("Next", [this](Scene& s) {
        s.CreateObject("Fresh").AddComponent<Neighbour>(log);
        s.CreateObject("Lamp").AddComponent<Switch>(log);
    });
    // The leading "off" comes from Item's Switch in the scene that SetUp loaded. "on" falls
    // between "OnEnable" and "Start" because Lamp was created after Fresh, and Start waits until
    // both have been switched on.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"off", "Awake", "OnEnable", "on", "Start"}))
        << "the old scene goes first; the new one wakes in object order before any Start";
}
