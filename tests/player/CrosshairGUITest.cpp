/*
 * Aims a player's camera at small boxes and checks which one CrosshairGUI selects, when the
 * interact button shows and what the F key triggers. The fixture places two interactable props and
 * one plain wall around the eye, all within reach. A test turns the eye, runs a frame and reads
 * the selection, the button and the props' own counters. Key state comes from a scripted source
 * that the fixture adds to the engine's input and takes away again.
 */
#include "EngineFixture.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/CrosshairGUI.h"
#include "ui/UIManager.h"

namespace {
// Counts the calls it gets, so a test can tell a repeated or missing notification from a single
// one.
struct Prop : Interaction {
    Prop() { CanInteract = true; }
    int interacts = 0, enters = 0, exits = 0;
    void OnInteract() override { ++interacts; }
    void OnRaycastEnter() override { ++enters; }
    void OnRaycastExit() override { ++exits; }
};

class Crosshair : public EngineFixture {
protected:
    Crosshair() {
        engine.Subsystems().Get<Input>().AddSource(&keys);
        LoadAndStep("S", [this](Scene& s) {
            hud = &s.CreateObject("UIManager").AddComponent<UIManager>();
            auto& button = s.CreateObject("InteractBtn");
            // Starts hidden, so a visible button later means that something showed it.
            button.SetActive(false);
            hud->InteractButton = &button;
            auto& player = s.CreateObject("Player");
            eye = &s.CreateObject("Camera", &player.GetTransform()).AddComponent<Camera>();
            crosshair = &player.AddComponent<CrosshairGUI>();
            crosshair->playerCam = eye;
            // The eye is at the origin. Water's near face is at 1.5 - 0.25 = 1.25, and Radio and
            // the wall are centred about 1.41 away, so the reach of 3 covers all three.
            water = MakeProp(s, "Water", Vector3(0, 0, 1.5f));
            radio = MakeProp(s, "Radio", Vector3(1.0f, 0, 1.0f));
            MakeWall(s, Vector3(-1.0f, 0, 1.0f));
        });
        Step();
    }
    // The input holds a pointer to `keys`, which is destroyed before the base class and its
    // engine, so it must be taken out here.
    ~Crosshair() override { engine.Subsystems().Get<Input>().RemoveSource(&keys); }

    Prop* MakeProp(Scene& s, const char* name, Vector3 at) {
        auto& o = s.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.5f));
        return &o.AddComponent<Prop>();
    }
    void MakeWall(Scene& s, Vector3 at) {
        auto& o = s.CreateObject("Wall");
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.5f));
    }
    // The frame after turning lets the crosshair cast its ray along the new direction.
    void Aim(Vector3 target) {
        eye->GetTransform().LookAt(target);
        Step();
    }
    bool ButtonShown() { return hud->InteractButton->ActiveSelf(); }

    ScriptedInput keys;
    UIManager* hud = nullptr;
    Camera* eye = nullptr;
    CrosshairGUI* crosshair = nullptr;
    Prop* water = nullptr;
    Prop* radio = nullptr;
};
} // namespace

TEST_F(Crosshair, SelectsWithinReachAndTheKeyActsOnlyOnItsDownFrame) {
    EXPECT_FLOAT_EQ(crosshair->RayLength, 3.0f) << "one reach for every object";
    Aim(Vector3(0, 0, 10));
    EXPECT_TRUE(crosshair->IsRaycasting());
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(water->enters, 1);
    keys.Hold("F");
    Step(3);
    EXPECT_EQ(water->interacts, 1) << "holding does not repeat";
    keys.Release("F");
    // Shorter than the 1.25 to Water's face, so the selection is lost without turning the eye.
    crosshair->RayLength = 0.5f;
    Step();
    EXPECT_FALSE(crosshair->IsRaycasting());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(water->exits, 1);
}

TEST_F(Crosshair, MovingStraightToAnotherInteractableSwitchesWithoutNotifications) {
    Aim(Vector3(0, 0, 10));
    // Only the direction counts: ten times Radio's position lies on the same line from the origin.
    // The eye jumps there between two frames, so no frame sees empty space.
    Aim(radio->GetTransform().Position() * 10.0f);
    EXPECT_EQ(crosshair->Selected(), radio);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(water->exits, 0);
    EXPECT_EQ(radio->enters, 0);
    keys.Hold("F");
    Step();
    EXPECT_EQ(radio->interacts, 1);
}

// A spent object offers nothing: aimed at, or spent while selected, its prompt and button go and the key does
// nothing; a plain collider deselects too.
TEST_F(Crosshair, ASpentInteractableDropsThePromptAndAPlainColliderDeselects) {
    Aim(Vector3(0, 0, 10));
    // Spent before it is aimed at. Unlike the switch between two usable props, this deselects
    // Water and calls its exit.
    radio->CanInteract = false;
    Aim(radio->GetTransform().Position() * 10.0f);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(crosshair->Selected(), nullptr);
    EXPECT_EQ(water->exits, 1);
    keys.Hold("F");
    Step();
    EXPECT_EQ(radio->interacts + water->interacts, 0);
    keys.Release("F");
    Aim(Vector3(0, 0, 10));
    ASSERT_TRUE(ButtonShown());
    // Here the aim stays the same, and the next frame alone must notice the change.
    water->CanInteract = false;
    Step();
    EXPECT_FALSE(ButtonShown()) << "the prompt goes once the object is spent";
    // Usable again, so the deselection that follows is down to the wall and not to a spent prop.
    water->CanInteract = true;
    Aim(Vector3(-10, 0, 10));
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(crosshair->Selected(), nullptr);
}
