/*
 * Checks how a singleton component claims its class-wide slot, gives it up and is looked up, and
 * that time-scale dependent work runs at scale one alone. Scenes are built in lambdas, frames are
 * stepped, and then Instance() and the objects left in the scenes are compared with what was
 * expected. SceneManagerX raises g_setUps when it wins the slot, so the counter tells a winner
 * from a duplicate.
 */
#include "EngineFixture.h"

#include "core/SceneHandler.h"
#include "core/TimeScaleDependentMono.h"
#include "core/utils/SingletonX.h"
#include "platform/log/LogRecorder.h"

using Ombrel::Utils::SingletonX;

namespace {
// Outlives a single test, so the fixture has to zero it.
int g_setUps = 0;

// A manager of one scene, registering in its creation step like every manager of the game.
class SceneManagerX : public SingletonX<SceneManagerX> {
public:
    int id = 0;
    void Awake() override {
        CreateInstance(false);
        // This must follow CreateInstance, which settles who holds the slot. With managers on A
        // and B in one scene, A counts and B does not, which leaves 1.
        if (!InstanceAlreadyExists()) ++g_setUps;
    }
};

// Found on first use, never registering itself.
class SendNotifications : public SingletonX<SendNotifications> {};

struct Sidekick : Behaviour {};

class FrameCounter : public TimeScaleDependentMono {
public:
    int updates = 0, lateUpdates = 0;
    void MyUpdate() override { ++updates; }
    void MyLateUpdate() override { ++lateUpdates; }
};

class Singletons : public EngineFixture {
protected:
    // Google Test builds a new fixture for each test, so this clears the count left by the one
    // before.
    Singletons() { g_setUps = 0; }
};
} // namespace

TEST_F(Singletons, DuplicateIsRemovedAtEndOfFrameWithItsObjectAndDoesNoSetUp) {
    SceneManagerX* first = nullptr;
    SceneObject* duplicateObject = nullptr;
    Load("S", [&](Scene& s) {
        first = &s.CreateObject("A").AddComponent<SceneManagerX>();
        duplicateObject = &s.CreateObject("B");
        duplicateObject->AddComponent<SceneManagerX>();
        duplicateObject->AddComponent<Sidekick>();
    });
    // The duplicate goes at the end of this frame. From here on duplicateObject points to a
    // removed object, so the checks look B up by name instead.
    Step();
    EXPECT_EQ(SceneManagerX::Instance(), first);
    EXPECT_EQ(g_setUps, 1);
    EXPECT_EQ(engine.Find("B"), nullptr) << "the duplicate's object, sidekick and all, is gone";
    EXPECT_NE(engine.Find("A"), nullptr);
}

TEST_F(Singletons, SurvivorKeepsItsStateAndTheNextScenesCopyRemovesItself) {
    LoadAndStep("First", [](Scene& s) { s.CreateObject("SceneHandler").AddComponent<SceneHandler>(); });
    SceneHandler* handler = SceneHandler::Instance();
    handler->FromGamePlay = true;
    LoadAndStep("Second", [](Scene& s) { s.CreateObject("SceneHandler").AddComponent<SceneHandler>(); });
    Step();
    EXPECT_EQ(SceneHandler::Instance(), handler);
    EXPECT_TRUE(SceneHandler::Instance()->FromGamePlay);
    int handlers = 0;
    // The survivor came from the first scene, so the count spans the loaded scenes together. Each
    // comparison adds 0 or 1.
    for (Scene* scene : engine.Scenes().LoadedScenes())
        for (auto& o : scene->Objects()) handlers += o->GetComponent<SceneHandler>() != nullptr;
    EXPECT_EQ(handlers, 1);
}

TEST_F(Singletons, SceneChangeHandsTheRegistryToTheNextScenesManager) {
    LoadAndStep("First", [](Scene& s) { s.CreateObject("M").AddComponent<SceneManagerX>().id = 1; });
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<SceneManagerX> old(SceneManagerX::Instance());
    LoadAndStep("Second", [](Scene& s) { s.CreateObject("M").AddComponent<SceneManagerX>().id = 2; });
    EXPECT_FALSE(old);
    ASSERT_NE(SceneManagerX::Instance(), nullptr);
    EXPECT_EQ(SceneManagerX::Instance()->id, 2);
    // One set-up per scene, 1 + 1. Had the second manager been taken for a duplicate, the count
    // would have stayed at 1.
    EXPECT_EQ(g_setUps, 2);
}

// A manager that no scene has is a logged error, once a run, and nothing is made in its place.
TEST_F(Singletons, AMissIsLoggedOnceAndMakesNoObject) {
    LoadAndStep("S", [](Scene&) {});
    LogRecorder log;
    EXPECT_EQ(SendNotifications::Instance(), nullptr);
    EXPECT_EQ(SendNotifications::Instance(), nullptr);
    EXPECT_EQ(engine.Find("SendNotifications"), nullptr);
    EXPECT_EQ(log.Count("SendNotifications: none in the loaded scenes"), 1);
}

TEST_F(Singletons, InstanceIsAbsentOnceTheApplicationQuits) {
    LoadAndStep("S", [](Scene& s) { s.CreateObject("M").AddComponent<SceneManagerX>(); });
    ASSERT_NE(SceneManagerX::Instance(), nullptr);
    engine.RequestQuit();
    Step();
    EXPECT_EQ(SceneManagerX::Instance(), nullptr);
    EXPECT_NE(engine.Find("M"), nullptr) << "the object still exists";
}

TEST_F(Singletons, TimeScaleDependentWorkRunsOnlyAtExactlyOne) {
    FrameCounter* counter = nullptr;
    LoadAndStep("S", [&](Scene& s) { counter = &s.CreateObject("C").AddComponent<FrameCounter>(); });
    struct Case {
        float scale;
        int expected;
    };
    // Scales on both sides of one give 0, so being above zero is not enough. Coming last, the case
    // of 1 also shows that the calls resume: three frames, three calls.
    for (Case c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{2.0f, 0}, Case{1.0f, 3}}) {
        counter->updates = counter->lateUpdates = 0;
        engine.Time().SetTimeScale(c.scale);
        Step(3);
        EXPECT_EQ(counter->updates, c.expected) << "time scale " << c.scale;
        EXPECT_EQ(counter->lateUpdates, c.expected) << "time scale " << c.scale;
    }
}
