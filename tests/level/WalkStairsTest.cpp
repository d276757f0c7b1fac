/*
 * Uses the posts at the foot and the top of the watch tower's stairs and checks how they carry the
 * player between the two. An interaction fades the screen out, moves and turns the player in a
 * single frame, and fades back in, with the crosshair's raycasting off until the move. The tests
 * call the posts directly, step until the player's position jumps, and compare the result with
 * marker objects in the scene. The direction is kept in a static flag, so it has to be reset when
 * the scene loads again.
 */
#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/CameraFadeX.h"
#include "level/EnvironmentHandler.h"
#include "level/WalkStairs.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/CrosshairGUI.h"
#include "player/PlayerLook.h"
#include "scenes/GamePlayScene.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/prefabs/PlayerPrefab.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
/// Level 3 of the real gameplay scene, by the watch tower, once the opening fade is over.
class Stairs : public EngineFixture {
protected:
    Stairs() {
        engine.Scenes().Register("GamePlay", GamePlayScene::Build);
        // Added before the scene loads; it keeps the direction of each fade, "in" towards black
        // and "out" back to the picture.
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "fade") fades.push_back(std::get<std::string>(*e.Field("dir")));
        });
        Play();
    }

    void Play() {
        engine.Assets().Get<GameData>().SelectedLevel = 3;
        engine.Scenes().LoadScene("GamePlay");
        Step();
        StepSeconds(1.2);
        // Looked up after each load, since the objects of the previous scene are gone by then.
        player = engine.FindWithTag("Player");
        bottom = Post("StairsBottom/WalkStairs");
        top = Post("StairsTop/WalkStairs");
        // Drops the opening fade, so the tests see just those caused by the stairs.
        fades.clear();
    }
    // Gives null when the object or its component is missing, which the first test checks before
    // it uses the posts.
    WalkStairs* Post(const std::string& path) {
        SceneObject* o = engine.Find("Desert/WatchTower/" + path);
        return o ? o->GetComponent<WalkStairs>() : nullptr;
    }
    const Transform& Point(const std::string& path) {
        return engine.Find("Desert/WatchTower/" + path)->GetTransform();
    }
    Vector3 At() const { return player->GetTransform().Position(); }
    float Yaw() const { return player->GetTransform().EulerAngles().y; }
    bool Raycasting() const { return CrosshairGUI::Instance()->useRaycasting; }
    /// Steps until the player's object moves; the seconds of unscaled time it took, or -1 after `limit`.
    double UntilMoved(double limit) {
        const Vector3 from = At();
        const double start = engine.Time().UnscaledTime();
        // The limit counts unscaled time, so the loop also ends when the game is frozen.
        while (engine.Time().UnscaledTime() - start < limit) {
            Step();
            // The threshold of one unit tells the jump from small movements such as settling on
            // the ground.
            if (Vector3::Distance(At(), from) > 1.0f) return engine.Time().UnscaledTime() - start;
        }
        return -1.0;
    }
    // Takes the short way round the circle: for 359 and 1 the remainder of 358 is -2, so the
    // result is 2.
    static float AngleBetween(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

    SceneObject* player = nullptr;
    WalkStairs* bottom = nullptr;
    WalkStairs* top = nullptr;
    std::vector<std::string> fades;
};
} // namespace

TEST_F(Stairs, TheFootsPostFadesOutMovesThePlayerOntoThePlatformAndFadesBackIn) {
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    for (WalkStairs* post : {bottom, top}) {
        // OnInteract is called directly below, so the layer and the collider that the player's aim
        // relies on are checked separately.
        EXPECT_EQ(post->GetObject().Layer(), kInteractionLayer);
        EXPECT_NE(post->GetObject().GetComponent<Collider>(), nullptr);
    }

    // Looking down at the post, as the player does.
    player->GetComponentInChildren<Camera>()->GetTransform().SetLocalRotation(Quaternion::Euler(35, 0, 0));
    // The camera was turned behind the back of the mouse look, which has to take over the new
    // angles.
    PlayerLook::Resync(*player);
    bottom->OnInteract();
    EXPECT_FALSE(Raycasting()) << "no interaction while fading";
    EXPECT_EQ(fades, std::vector<std::string>{"in"});
    const double moved = UntilMoved(1.0);
    EXPECT_NEAR(moved, WalkStairs::kFadeInSeconds, 2.0 / 60.0);

    // The move frame: placed, turned, and the physics world sees the capsule there already.
    const Transform& topPos = Point("StairsTop/TopPos");
    // An exact match is possible because UntilMoved returns on the frame of the move, before the
    // player settles.
    EXPECT_EQ(At(), topPos.Position());
    EXPECT_LT(AngleBetween(Yaw(), topPos.EulerAngles().y), 0.01f);
    EXPECT_LT(AngleBetween(player->GetComponentInChildren<Camera>()->GetTransform().EulerAngles().x, 0.0f),
              0.01f)
        << "looking ahead, not down at the post";
    EXPECT_TRUE(Raycasting());
    EXPECT_EQ(fades, (std::vector<std::string>{"in", "out"}));
    // Cast from 3 units above the player, the ray must meet the capsule first. Had the capsule
    // stayed behind, it would pass through to the platform.
    auto hit =
        engine.Subsystems().Get<PhysicsWorld>().Raycast(At() + Vector3(0, 3, 0), Vector3(0, -1, 0), 5.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->GetObject(), player) << "the capsule moved with the transform";

    StepSeconds(1.0);
    EXPECT_TRUE(player->GetComponent<CharacterController>()->IsGrounded());
    // The position is the middle of the body, so half the height is taken off to get the feet.
    EXPECT_NEAR(At().y - kPlayerHeight / 2, DesertLayout::kTowerHeight, 0.05f) << "stands on the platform";
    EXPECT_LT(AngleBetween(Yaw(), topPos.EulerAngles().y), 0.01f) << "mouse look keeps the new facing";
    EXPECT_FALSE(CameraFadeX::Instance()->fadeImage->GetObject().ActiveSelf()) << "faded back in";
}

TEST_F(Stairs, ASecondInteractionDuringTheMoveDoesNothingAndTheNextOneGoesTheOtherWay) {
    bottom->OnInteract();
    // Three frames in, the screen is still fading and the player has not moved yet.
    Step(3);
    bottom->OnInteract();
    EXPECT_GT(UntilMoved(1.0), 0.0);
    EXPECT_TRUE(WalkStairs::isUpStairs);
    EXPECT_EQ(fades, (std::vector<std::string>{"in", "out"})) << "one move";
    StepSeconds(0.6);

    top->OnInteract();
    EXPECT_GT(UntilMoved(1.0), 0.0);
    EXPECT_FALSE(WalkStairs::isUpStairs);
    EXPECT_EQ(At(), Point("StairsBottom/BottomPos").Position());
    StepSeconds(0.6);
    EXPECT_NEAR(At().y - kPlayerHeight / 2, 0.0f, 0.05f) << "on the ground at the foot";

    // A new staircase start forgets where the player was.
    WalkStairs::isUpStairs = true;
    Play();
    EXPECT_FALSE(WalkStairs::isUpStairs);
}

// A player who walked up the stairs is taken down by the platform's post, and its prompt says so.
TEST_F(Stairs, ThePostsGoTheWayFromWhereThePlayerStands) {
    EXPECT_STREQ(bottom->PromptText(), "Climb");
    // Moved without using a post, so the direction has to come from where the player stands and
    // not from an earlier ride.
    player->GetTransform().SetPosition(Point("StairsTop/TopPos").Position());
    Step();
    EXPECT_STREQ(top->PromptText(), "Go down");
    top->OnInteract();
    EXPECT_GT(UntilMoved(1.0), 0.0);
    EXPECT_EQ(At(), Point("StairsBottom/BottomPos").Position());
    EXPECT_STREQ(bottom->PromptText(), "Climb");
}

TEST_F(Stairs, TheFadeWaitsInScaledTime) {
    engine.Time().SetTimeScale(0.0f);
    bottom->OnInteract();
    // UntilMoved gives -1 when its limit runs out, so a negative result means that the player
    // stayed put.
    EXPECT_LT(UntilMoved(1.0), 0.0) << "frozen time holds the move";
    engine.Time().SetTimeScale(0.5f);
    // The frozen second brought the fade no further. At half speed the whole fade-in is still
    // ahead and takes twice its length.
    EXPECT_NEAR(UntilMoved(1.0), 2 * WalkStairs::kFadeInSeconds, 2.0 / 60.0);
    engine.Time().SetTimeScale(1.0f);
}
