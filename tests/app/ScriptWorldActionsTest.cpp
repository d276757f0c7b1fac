/*
 * Runs script steps inside the test process against a small hand-built scene and checks their
 * effect on the player, camera, button and target. The WorldScript constructor builds the scene
 * and keeps pointers into it. Run then drives a new ScriptRunner frame by frame and leaves the
 * outcome in failed and finished. The scene, clicks and hits carry over from one Run to the next
 * within a test, so later steps start from where earlier ones left things. The last test loads the
 * GamePlay scene and looks its objects up through the engine instead.
 */
#include "EngineFixture.h"

#include "app/ScriptRunner.h"
#include "core/GameData.h"
#include "level/EnvironmentHandler.h"
#include "level/LevelFinishTrigger.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayScene.h"
#include "weapons/IDamageable.h"

namespace {
// Walks forward along its facing while "Vertical" is held, like the real controller would.
struct Walker : Behaviour {
    void Update() override {
        Engine& e = GetObject().GetScene().GetEngine();
        float v = e.Subsystems().Get<Input>().GetAxis("Vertical");
        // Full axis gives 4 units a second whatever the frame length. Movement follows the
        // player's own facing, so a walk has to turn the player in order to steer.
        GetTransform().Translate(GetTransform().Forward() * (v * 4.0f * e.Time().DeltaTime()));
    }
};

// Counts the frames in which Jump went down.
struct JumpCounter : Behaviour {
    int jumps = 0;
    void Update() override { jumps += GetObject().GetScene().GetEngine().Subsystems().Get<Input>().GetButtonDown("Jump"); }
};

// Counts the hits it takes.
struct Target : Behaviour, IDamageable {
    int hits = 0;
    void DoDamage(const Vector3&) override { ++hits; }
};

class WorldScript : public EngineFixture {
protected:
    WorldScript() {
        LoadAndStep("S", [this](Scene& s) {
            player = &s.CreateObject("Player");
            player->SetTag("Player");
            player->AddComponent<Walker>();
            // The camera is a child of the player and moves with it, 1.6 above its origin. The
            // expected look directions below depend on this height.
            camera = &s.CreateObject("Camera", &player->GetTransform()).AddComponent<Camera>();
            camera->GetTransform().SetLocalPosition(Vector3(0, 1.6f, 0));
            s.CreateObject("Water").GetTransform().SetPosition(Vector3(10, 0.6f, 10));
            // Two levels' copies of one prop: only the one whose level is on counts.
            for (int level = 1; level <= 2; ++level) {
                // Crate 1 stands at x = -5 under inactive props, crate 2 at x = -10 under active
                // ones. The position therefore tells which crate a step picked.
                SceneObject& props = s.CreateObject("Props" + std::to_string(level));
                SceneObject& crate = s.CreateObject("Crate", &props.GetTransform());
                crate.GetTransform().SetPosition(Vector3(-5.0f * level, 0, 0));
                props.SetActive(level == 2);
            }
            finish = &s.CreateObject("Finish").AddComponent<LevelFinishTrigger>();
            // The damage component sits on the parent only, and "Part" has none of its own.
            SceneObject& target = s.CreateObject("Target");
            hurt = &target.AddComponent<Target>();
            s.CreateObject("Part", &target.GetTransform());
            auto& hud = s.CreateObject("HUD");
            button = &s.CreateObject("NextBtn", &hud.GetTransform()).AddComponent<Button>();
            button->OnClick().Add([this] { ++clicks; });
        });
    }
    // `steps` is the inside of a JSON array: one or more step objects separated by commas.
    // `seconds` is engine time counted from now, since the clock runs on between calls.
    void Run(const std::string& steps, double seconds) {
        ScriptRunner runner(engine, *JsonValue::Parse("{\"steps\":[" + steps + "]}"));
        double end = engine.Time().UnscaledTime() + seconds;
        while (!runner.Finished() && engine.Time().UnscaledTime() < end) {
            // Ticked before the engine's step, so that keys the script presses are there for the
            // behaviours updated in that frame.
            runner.Tick();
            engine.Step();
        }
        // Running out of time leaves `finished` false without any failure, which is why tests of a
        // success look at both flags or at the effect itself.
        failed = runner.Failed();
        finished = runner.Finished();
    }

    // The scene owns what these point to; they are set once, while the constructor builds it.
    SceneObject* player = nullptr;
    Camera* camera = nullptr;
    Button* button = nullptr;
    LevelFinishTrigger* finish = nullptr;
    Target* hurt = nullptr;
    int clicks = 0;
    bool failed = false, finished = false;
};
} // namespace

TEST_F(WorldScript, TeleportAimAndClickActOnTheWorld) {
    Run(R"({"teleport":"Water","offset":[0,0,-3]},{"aim":"Water"},{"click":"HUD/NextBtn"})", 1.0);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(failed);
    EXPECT_NEAR(player->GetTransform().Position().z, 7.0f, 1e-4f);
    Vector3 look = camera->GetTransform().Forward();
    // The teleport takes over the water's height too, so the eye is at 0.6 + 1.6 = 2.2, which is
    // 1.6 above the water and 3 away from it. The distance is 3.4 and the expected z is 3 / 3.4,
    // about 0.88.
    EXPECT_NEAR(look.z, 3.0f / std::sqrt(9.0f + 1.6f * 1.6f), 1e-3f) << "facing the water from eye height";
    EXPECT_LT(look.y, -0.2f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldScript, WalkToSteersUntilWithinStopDistance) {
    // The way is about 14.1 along the ground. Stopping 1.5 short at 4 units a second takes a
    // little over 3 s, far below the timeout.
    Run(R"({"walkTo":"Water","stopAt":1.5,"timeout":20})", 25.0);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(failed);
    Vector3 p = player->GetTransform().Position();
    // Measured along the ground, since the water's height of 0.6 is no part of the stop distance.
    float flat = std::sqrt((p.x - 10) * (p.x - 10) + (p.z - 10) * (p.z - 10));
    EXPECT_LE(flat, 1.6f);
    EXPECT_EQ(engine.Subsystems().Get<Input>().GetAxis("Vertical"), 0.0f) << "the walk lets go of the key";
}

TEST_F(WorldScript, AWalkCaughtOnALedgeJumps) {
    JumpCounter& counter = player->AddComponent<JumpCounter>();
    // Without the Walker the held key moves nothing, so no headway is made. Jumps are due at 0.5 s
    // and 1.0 s, and the timeout at 1.2 s comes before a third.
    player->GetComponent<Walker>()->SetEnabled(false);
    Run(R"({"walkTo":"Crate","stopAt":0.5,"timeout":1.2})", 2.0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(counter.jumps, 2) << "once for every half second without headway";
    EXPECT_FALSE(engine.Subsystems().Get<Input>().GetButton("Jump")) << "the walk lets go of the key";
    player->GetComponent<Walker>()->SetEnabled(true);
    counter.jumps = 0;
    Run(R"({"walkTo":"Water","stopAt":1.5,"timeout":20})", 25.0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(failed);
    EXPECT_EQ(counter.jumps, 0) << "a walk that gets on needs no jump";
}

TEST_F(WorldScript, MissingObjectsFailTheStep) {
    Run(R"({"aim":"Nowhere"})", 1.0);
    EXPECT_TRUE(failed);
    // Run sets `failed` anew each time, so the failure above cannot carry over into this check.
    Run(R"({"click":"Water"})", 1.0);
    EXPECT_TRUE(failed) << "an object without a button";
}

// A player can click a control that is shown, and a locked one refuses it; one that is not shown cannot be
// reached, so the step fails.
TEST_F(WorldScript, AClickOnAControlThatIsNotShownFailsTheStepAndALockedOneRefusesIt) {
    std::vector<bool> accepted;
    // Records the `accepted` field of each click event. A click on a locked button leaves one
    // false entry, while a step that fails for want of a reachable button leaves none.
    int listener = engine.Trace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "click") accepted.push_back(std::get<bool>(*e.Field("accepted")));
    });
    struct Case {
        const char* why;
        bool interactable, buttonEnabled, panelActive;
        bool stepFails;
        std::vector<bool> traced;
        int clicks;
    };
    const Case cases[] = {
        {"usable", true, true, true, false, {true}, 1},
        {"locked (not interactable)", false, true, true, false, {false}, 0},
        {"hidden with its panel", true, true, false, true, {}, 0},
        {"its button switched off", true, false, true, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rounds share one button, so every state is set each time. In the last round HUD is
        // still inactive from the row before, and Find has to return it all the same.
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.buttonEnabled);
        engine.Find("HUD")->SetActive(c.panelActive);
        accepted.clear();
        clicks = 0;
        Run(R"({"click":"HUD/NextBtn"})", 1.0);
        EXPECT_EQ(failed, c.stepFails);
        EXPECT_EQ(accepted, c.traced);
        EXPECT_EQ(clicks, c.clicks);
    }
    // The listener refers to the local `accepted`, so it must be removed before the test ends.
    engine.Trace().RemoveListener(listener);
}

TEST_F(WorldScript, ANameSharedByObjectsMeansTheActiveOne) {
    Run(R"({"teleport":"Crate","offset":[0,0,1]})", 1.0);
    EXPECT_FALSE(failed);
    EXPECT_NEAR(player->GetTransform().Position().x, -10.0f, 1e-4f) << "the crate of the active props";
    // Find reaches this object although it is inactive. From here on two active objects answer to
    // "Crate".
    engine.Find("Props1")->SetActive(true);
    Run(R"({"teleport":"Crate"})", 1.0);
    EXPECT_TRUE(failed) << "two active crates: the name says nothing";
    Run(R"({"teleport":"Props1/Crate"})", 1.0);
    EXPECT_FALSE(failed) << "a path still picks one";
    EXPECT_NEAR(player->GetTransform().Position().x, -5.0f, 1e-4f);
}

TEST_F(WorldScript, FaceLooksAlongAWorldDirection) {
    Run(R"({"face":[-1,0,0]})", 1.0);
    EXPECT_FALSE(failed);
    EXPECT_NEAR(camera->GetTransform().Forward().x, -1.0f, 1e-3f);
    Run(R"({"face":[0,1,1]})", 1.0);
    EXPECT_FALSE(failed);
    const Vector3 look = camera->GetTransform().Forward();
    // The direction (0,1,1) has length √2, so its unit vector is (0, 0.707, 0.707), and 0.707 is
    // the square root of 0.5.
    EXPECT_NEAR(look.y, std::sqrt(0.5f), 1e-3f) << "pitched up 45 degrees";
    EXPECT_NEAR(look.z, std::sqrt(0.5f), 1e-3f);
    // A zero vector points nowhere, and two numbers are no direction in space.
    for (const char* bad : {R"({"face":[0,0,0]})", R"({"face":[1,0]})"}) {
        Run(bad, 1.0);
        EXPECT_TRUE(failed) << bad;
    }
}

TEST_F(WorldScript, AStepsActionsRunInTheOrderWrittenInOneFrame) {
    // Teleported first, then aimed from there: the aim sees the new position.
    Run(R"({"teleport":"Water","offset":[0,0,-3],"aim":"Water","click":"HUD/NextBtn"})", 1.0);
    EXPECT_FALSE(failed);
    EXPECT_GT(camera->GetTransform().Forward().z, 0.8f);
    EXPECT_EQ(clicks, 1);
    // Aimed from the old spot, then moved: the look stays the one taken before the move.
    player->GetTransform().SetPosition(Vector3(20, 0, 10));
    Run(R"({"aim":"Water","teleport":"Water","offset":[0,0,-3]})", 1.0);
    // From the old spot the eye is at (20, 1.6, 10) and the water at (10, 0.6, 10), which gives an
    // x of about -0.995. Had the move come first, x would be about 0.
    EXPECT_LT(camera->GetTransform().Forward().x, -0.8f);
}

TEST_F(WorldScript, CallReachesOnlyListedMethods) {
    Run(R"({"call":{"object":"Finish","method":"ReachFinishPoint"}})", 1.0);
    EXPECT_FALSE(failed);
    struct Case {
        const char* step;
        const char* why;
    };
    const Case refused[] = {
        {R"({"call":{"object":"Finish","method":"OnTriggerEnter"}})", "not listed"},
        {R"({"call":{"object":"Water","method":"ReachFinishPoint"}})", "no finish trigger on it"},
        {R"({"call":{"object":"Nowhere","method":"ReachFinishPoint"}})", "no such object"},
        {R"({"call":{"method":"ReachFinishPoint"}})", "no object given"},
    };
    for (const Case& c : refused) {
        Run(c.step, 1.0);
        EXPECT_TRUE(failed) << c.why;
    }
}

// A hit on any part counts for what it belongs to, as a rifle bullet's would; a thing nothing can hurt
// refuses it.
TEST_F(WorldScript, CallDoDamageHurtsWhatThePartBelongsTo) {
    // The path names the child, which cannot take damage itself, so the hit has to be passed up to
    // its parent.
    Run(R"({"call":{"object":"Target/Part","method":"DoDamage"}})", 1.0);
    EXPECT_FALSE(failed);
    EXPECT_EQ(hurt->hits, 1);
    Run(R"({"call":{"object":"Water","method":"DoDamage"}})", 1.0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(hurt->hits, 1);
}

TEST_F(WorldScript, DaylightSwitchesTheGameplaySceneAndNeedsIt) {
    Run(R"({"daylight":false})", 1.0);
    EXPECT_TRUE(failed) << "no environment in this scene";

    // Chosen before the scene is loaded, so that it starts on level 1 with bloom in use.
    engine.Assets().Get<GameData>().SelectedLevel = 1;
    engine.Assets().Get<GameData>().BloomEffects = true;
    engine.Scenes().Register("GamePlay", GamePlayScene::Build);
    engine.Scenes().LoadScene("GamePlay");
    Step();
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    ASSERT_FALSE(renderer.Settings().skybox.night) << "level 1 starts by day";
    // Night comes first because the scene starts by day. Asking for day first would pass even if
    // the step did nothing.
    for (const bool day : {false, true}) {
        SCOPED_TRACE(day ? "day" : "night");
        Run(day ? R"({"daylight":true})" : R"({"daylight":false})", 1.0);
        EXPECT_FALSE(failed);
        EXPECT_EQ(renderer.Settings().skybox.night, !day);
        EXPECT_EQ(engine.Find("Sun")->ActiveSelf(), day);
        EXPECT_EQ(engine.Find("Moon")->ActiveSelf(), !day);
        EXPECT_FLOAT_EQ(renderer.PostEffects().bloomThreshold, day ? 0.8f : 0.4f);
    }
}
