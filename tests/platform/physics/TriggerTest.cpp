/*
 * Checks when trigger volumes report enter and exit, and to which of the two objects.
 * TriggerRecorder components on the zone and the player append to one shared log, so the tests can
 * compare order as well as counts. BuildZone sets up ground, zone and player; the player then
 * either walks through by its Walker or is placed by writing its transform. Other tests end the
 * overlap by destroying, deactivating or disabling one side, or by loading another scene. Steps
 * must run between such a change and the look at the log.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
/// Writes "<name>.enter:<other object>" and "<name>.exit:<other object>" to the log.
struct TriggerRecorder : Behaviour {
    TriggerRecorder(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
    // Held by reference so that recorders on different objects write into one ordered list. The
    // log must therefore outlive the components.
    CallLog& log;
    std::string name;
    int playerEnters = 0;
    void OnTriggerEnter(Component& other) override {
        log.Add(name + ".enter:" + other.GetObject().Name());
        // Matches by tag, not by name; AddCharacter sets this tag on the characters it creates.
        if (other.GetObject().CompareTag("Player")) ++playerEnters;
    }
    void OnTriggerExit(Component& other) override { log.Add(name + ".exit:" + other.GetObject().Name()); }
};

/// Walks its character along +z at a fixed speed every frame.
struct Walker : Behaviour {
    Vector3 velocity{0, 0, 3};
    float fall = 0.0f;
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        float dt = GetObject().GetScene().GetEngine().Time().DeltaTime();
        // While grounded, a constant -1 keeps pressing the capsule onto the floor so that contact
        // is found again in the next move. In the air the speed builds up from frame to frame,
        // which is why it is a field.
        fall = cc->IsGrounded() ? -1.0f : fall - 9.81f * dt;
        cc->Move((velocity + Vector3(0, fall, 0)) * dt);
    }
};

class TriggerTest : public PhysicsFixture {
protected:
    /// Ground, a 2 x 2 x 2 trigger box centred at z = 5 with a recorder, and a walking player
    /// starting at z = 0 with a recorder.
    void BuildZone(bool walk = true) {
        LoadAndStep("Zone", [&](Scene& s) {
            AddGround(s);
            zone = &AddBox(s, "Zone", {0, 1, 5}, {2, 2, 2});
            zone->SetTrigger(true);
            zone->GetObject().AddComponent<TriggerRecorder>(log, "zone");
            player = &AddCharacter(s, {0, 0, 0});
            player->GetObject().AddComponent<TriggerRecorder>(log, "player");
            // Without a Walker the player stays where a test puts it, and the walker pointer keeps
            // its former value.
            if (walk) walker = &player->GetObject().AddComponent<Walker>();
        });
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.calls.begin(), log.calls.end(), entry));
    }

    BoxCollider* zone = nullptr;
    CharacterController* player = nullptr;
    Walker* walker = nullptr;
};
} // namespace

TEST_F(TriggerTest, WalkingThroughFiresEnterAndExitOnceOnBothObjects) {
    BuildZone();
    // Zone spans z 4..6; the capsule (radius 0.4) touches it from z = 3.6 and leaves past z = 6.4.
    bool insideSeen = false;
    for (int i = 0; i < 60 * 4; ++i) {
        Step();
        float z = player->GetTransform().Position().z;
        // This window lies well inside the contact range of 3.6..6.4, so a callback that arrives a
        // step or so after first contact does not fail the check.
        if (z > 4.2f && z < 5.8f) {
            insideSeen = true;
            EXPECT_EQ(Count("zone.enter:Player"), 1) << "z " << z;
            EXPECT_EQ(Count("zone.exit:Player"), 0) << "z " << z;
        }
        if (z < 3.5f) {
            EXPECT_TRUE(log.calls.empty()) << "nothing before the capsule reaches the zone";
        }
    }
    // If the player never got into the window, the checks in the loop would have been skipped
    // unnoticed.
    ASSERT_TRUE(insideSeen);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"zone.enter:Player", "player.enter:Zone",
                                                   "zone.exit:Player", "player.exit:Zone"}));
    EXPECT_EQ(zone->GetObject().GetComponent<TriggerRecorder>()->playerEnters, 1)
        << "tag check on the entering object";
}

TEST_F(TriggerTest, StandingStillInsideFiresNothingMore) {
    BuildZone(false);
    player->GetTransform().SetPosition({0, 0, 5});
    // Sixty steps of unbroken overlap must leave just the first pair of entries, with no repeated
    // enter and no exit.
    Step(60);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"zone.enter:Player", "player.enter:Zone"}));
}

TEST_F(TriggerTest, DestroyedOrDeactivatedInsideGivesExitToTheOtherSide) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> entered = {"zone.enter:Player", "player.enter:Zone"};
    auto with = [&entered](std::vector<std::string> more) {
        std::vector<std::string> all = entered;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The actions capture this and read zone and player only when they run, so they act on the
    // objects built for the current case. A destroyed or deactivated object gets no exit itself,
    // whereas a disabled collider leaves both objects active and both are told.
    const Case cases[] = {
        {"player destroyed", [this] { engine.Destroy(player->GetObject()); }, with({"zone.exit:Player"})},
        {"player deactivated", [this] { player->GetObject().SetActive(false); }, with({"zone.exit:Player"})},
        {"zone destroyed", [this] { engine.Destroy(zone->GetObject()); }, with({"player.exit:Zone"})},
        {"zone collider disabled", [this] { zone->SetEnabled(false); },
         with({"zone.exit:Player", "player.exit:Zone"})},
    };
    for (const Case& c : cases) {
        // Cleared before the new load, so unloading the previous case's scene must not add entries
        // either.
        log.calls.clear();
        engine.Scenes().Register("Zone", [&](Scene& s) {
            AddGround(s);
            zone = &AddBox(s, "Zone", {0, 1, 5}, {2, 2, 2});
            zone->SetTrigger(true);
            zone->GetObject().AddComponent<TriggerRecorder>(log, "zone");
            player = &AddCharacter(s, {0, 0, 5});
            player->GetObject().AddComponent<TriggerRecorder>(log, "player");
        });
        engine.Scenes().LoadScene("Zone");
        // The player is built inside the zone, and these steps load the scene and let both enters
        // fire before the action ends the overlap.
        Step(3);
        c.act();
        Step(5);
        EXPECT_EQ(log.calls, c.expected) << c.what;
    }
}

TEST_F(TriggerTest, ReenteringCountsAgainAndBodiesTriggerToo) {
    BuildZone(false);
    player->GetTransform().SetPosition({0, 0, 5});
    Step(2);
    // z = 20 is far outside the zone, so the exit fires and the return counts as a second enter.
    player->GetTransform().SetPosition({0, 0, 20});
    Step(2);
    player->GetTransform().SetPosition({0, 0, 5});
    Step(2);
    EXPECT_EQ(Count("zone.enter:Player"), 2);
    EXPECT_EQ(Count("zone.exit:Player"), 1);

    // With the player gone, a ball falls into the zone from above and comes to rest inside it.
    player->GetTransform().SetPosition({0, 0, 20});
    SceneObject& ball = engine.Scenes().ActiveScene().CreateObject("Ball");
    ball.GetTransform().SetPosition({0.5f, 6, 5});
    ball.AddComponent<SphereCollider>(0.2f);
    ball.AddComponent<Rigidbody>(1.0f);
    // The ball has to fall from y = 6 to the ground, where its centre rests at its radius, 0.2,
    // still within the zone's y 0..2.
    StepSeconds(2.0);
    EXPECT_EQ(Count("zone.enter:Ball"), 1);
    EXPECT_EQ(Count("zone.exit:Ball"), 0) << "it rests on the ground inside the zone";
    EXPECT_LT(ball.GetTransform().Position().y, 0.3f);
}

TEST_F(TriggerTest, StaticCollidersNeverTriggerAndTriggersDoNotBlock) {
    BuildZone();
    // A static box overlapping the zone does not count as entering it.
    AddBox(engine.Scenes().ActiveScene(), "Crate", {0.8f, 0.5f, 5.5f}, {0.5f, 0.5f, 0.5f});
    // The crate reaches from x = 0.55 to 1.05, so it overlaps the zone but stays clear of the
    // capsule, which extends only to x = 0.4, and does not block the walk.
    Step(3);
    EXPECT_EQ(Count("zone.enter:Crate"), 0);
    StepSeconds(4.0);
    EXPECT_GT(player->GetTransform().Position().z, 8.0f) << "walked straight through the trigger";
}

TEST_F(TriggerTest, KeptPlayerGetsExitWhenTheZoneSceneUnloads) {
    BuildZone(false);
    player->GetTransform().SetPosition({0, 0, 5});
    // Marked before the next load, so the player survives while the zone goes away with its scene.
    engine.DontDestroyOnLoad(player->GetObject());
    Step(3);
    ASSERT_EQ(Count("player.enter:Zone"), 1);
    Load("Next", [this](Scene& s) { AddGround(s); });
    Step(3);
    EXPECT_EQ(Count("player.exit:Zone"), 1);
    EXPECT_EQ(Count("zone.exit:Player"), 0) << "the unloading zone gets no callbacks";
    // The kept capsule still stands on the new scene's ground.
    player->Move({0, -0.1f, 0});
    EXPECT_TRUE(player->IsGrounded());
    // The two colliders are the new ground and the kept capsule, so nothing of the old scene
    // remains in the world.
    EXPECT_EQ(World().ColliderCount(), 2u);
}
