/*
 * Plays the bird hunt of level 4: a flock spawns round a template and roams a closed path, a shot
 * bird is swapped for one reusable dead bird, and the survivors flee faster. The fixture adds a
 * controller with its prefabs and paths to the scene, Hunt() starts the level, and the tests call
 * DoDamage and OnInteract directly. Results are read from the movers, the objects' active state
 * and the recorded event lines. Bird(), Dead() and Flock() need the level to be running.
 */
#include "scenes/LevelFlowFixture.h"

#include "creatures/BirdsController.h"
#include "creatures/FlyingBird.h"
#include "creatures/PickupBird.h"
#include "level/GamePlayHandler.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/motion/PathContainer.h"
#include "platform/motion/SplineMover.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace {
// Where the bird template stands, and so the point that spawn offsets are measured from.
constexpr Vector3 kFlockCentre{0.0f, 30.0f, 100.0f};

SceneObject& BuildBird(Scene& s, Transform* parent) {
    SceneObject& bird = s.CreateObject("FlyingBird", parent);
    s.CreateObject("HitBox", &bird.GetTransform()).AddComponent<SphereCollider>(0.6f);
    ClipPlayer& clips = bird.AddComponent<ClipPlayer>();
    clips.AddClip(std::make_shared<AnimationClip>("Flap", 0.5f, true));
    clips.AddClip(std::make_shared<AnimationClip>("Soar", 2.0f, true));
    bird.AddComponent<AudioSource>().SetPlayOnAwake(false);
    SplineMover& mover = bird.AddComponent<SplineMover>();
    // The speed the tests count from: 8 when roaming, 12 after one escape, 18 after two.
    mover.SetSpeed(8.0f);
    mover.SetLoopType(SplineLoopType::Loop);
    // Looping and closing the path suit the roaming square. Fleeing birds have both switched off,
    // which the tests check.
    mover.SetCloseLoop(true);
    mover.SetMoveToPath(true);
    // Added last, so the clips, the audio source and the mover are already on the object.
    bird.AddComponent<FlyingBird>();
    return bird;
}

SceneObject& BuildDeadBird(Scene& s, Transform* parent) {
    SceneObject& dead = s.CreateObject("PickupBird", parent);
    dead.AddComponent<SphereCollider>(0.25f);
    dead.AddComponent<PickupBird>();
    return dead;
}

// The path lives on a child of the parent object, so it goes when the controller goes.
PathContainer& Path(Scene& s, SceneObject& parent, const char* name, std::vector<Vector3> points) {
    PathContainer& path = s.CreateObject(name, &parent.GetTransform()).AddComponent<PathContainer>();
    path.SetWaypoints(std::move(points));
    return path;
}

// Level 4's flock of `flockSize` on the fixture's level flow: one roaming square, two escape lines.
class Birds : public LevelFlowFixture {
protected:
    explicit Birds(int flockSize = 3) {
        withStory = true;
        // Runs later, when the scene is built, so the flock size is captured by value: the
        // constructor's argument is gone by then.
        addToScene = [flockSize](Scene& s) {
            Transform* props = nullptr;
            for (SceneObject* root : s.RootObjects())
                if (root->Name() == "Level4") props = root->GetTransform().Find("Props");
            SceneObject& object = s.CreateObject("BirdsController", props);
            BirdsController& flock = object.AddComponent<BirdsController>();
            flock.NumberOfBirds = flockSize;
            flock.FlyingBird = Prefab(BuildBird, kFlockCentre);
            flock.DeadBirdDummy = Prefab(BuildDeadBird, Vector3(0.0f, -50.0f, 0.0f));
            flock.roamingPath.emplace_back(
                &Path(s, object, "Roam", {{-20, 30, 80}, {20, 30, 80}, {20, 30, 120}, {-20, 30, 120}}));
            flock.fleePath.emplace_back(&Path(s, object, "FleeEast", {{100, 50, 100}, {150, 60, 100}}));
            flock.fleePath.emplace_back(&Path(s, object, "FleeWest", {{-100, 50, 100}, {-150, 60, 100}}));
        };
        // A fixed seed gives the same spawn offsets and glide choices on each run.
        Random::InitState(11);
    }
    // Looked up afresh on each call, so it stays right after the level is loaded again; a
    // reference kept from an earlier load would not.
    BirdsController& Flock() { return *Obj("Level4/Props/BirdsController")->GetComponent<BirdsController>(); }
    FlyingBird& Bird(int i) { return *Flock().Flock()[static_cast<size_t>(i)]; }
    PickupBird& Dead() { return *Flock().Dummy(); }
    ItemHolder& Hands() { return *GamePlayHandler::Instance()->itemHolder; }
    /// Level 4 with its flock made.
    void Hunt() {
        Play(4);
        Step(2);
    }
};

class LoneBird : public Birds {
protected:
    LoneBird() : Birds(1) {}
};
} // namespace

TEST_F(Birds, TheFlockSpawnsOnWholeOffsetsRoundTheTemplateAndTheFirstBirdCarriesTheHint) {
    Hunt();
    // Stops the test here, because the checks would otherwise pass over a short flock without a
    // word.
    ASSERT_EQ(Flock().Flock().size(), 3u);
    for (const Ref<FlyingBird>& bird : Flock().Flock()) {
        ASSERT_TRUE(bird);
        EXPECT_EQ(&bird->GetTransform().Parent()->GetObject(), &Flock().GetObject());
        EXPECT_TRUE(bird->pathMover->IsMoving());
        EXPECT_EQ(bird->pathMover->Path(), Flock().roamingPath[0].Get());
    }
    EXPECT_NE(Find("hint_add FlyingBird 0"), nullptr);
    EXPECT_NE(Find("hint_add DeadBird 1"), nullptr);
    EXPECT_FALSE(Dead().GetObject().ActiveSelf());
    EXPECT_EQ(Dead().GetTransform().Parent(), nullptr) << "the dead bird stands at the scene root";

    // Spawn offsets: whole numbers from -50 to 49.
    for (int load = 0; load < 30; ++load) {
        engine.Time().SetTimeScale(1.0f);
        Play(4);
        Step(2);
        for (const Ref<FlyingBird>& bird : Flock().Flock()) {
            // Where it was made: one frame of flight towards the path is at most 8 / 60 units.
            const Vector3 offset = bird->GetTransform().Position() - kFlockCentre;
            for (float v : {offset.x, offset.z}) {
                // The bounds leave 0.2 for the flight of one frame, at most 8 / 60 = 0.13. A bird
                // made at 49 may thus read 49.13 and still pass, while one made at 50 would not.
                EXPECT_GE(v, -50.2f);
                EXPECT_LT(v, 49.2f);
            }
        }
    }
}

TEST_F(Birds, AShotBirdLeavesTheDeadBirdWhereItWasAndTheRestFleeFaster) {
    Hunt();
    // A second of flight takes the bird away from its spawn point, so its last position cannot be
    // mistaken for the place it was made.
    StepSeconds(1.0);
    FlyingBird& hit = Bird(1);
    const Vector3 where = hit.GetTransform().Position();
    hit.DoDamage(Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(hit.isDead);
    EXPECT_FALSE(hit.GetObject().ActiveSelf());
    EXPECT_TRUE(Dead().GetObject().ActiveSelf());
    EXPECT_EQ(Dead().GetTransform().Position(), where);
    EXPECT_NE(Find("hint_remove FlyingBird"), nullptr);
    EXPECT_NE(Find("hint_show DeadBird"), nullptr);
    for (int i : {0, 2}) {
        SplineMover& mover = *Bird(i).pathMover;
        // One and a half times the roaming speed: 8 * 1.5 = 12.
        EXPECT_FLOAT_EQ(mover.Speed(), 12.0f) << i;
        EXPECT_EQ(mover.LoopType(), SplineLoopType::None) << i;
        EXPECT_FALSE(mover.CloseLoop()) << i;
        EXPECT_TRUE(mover.MoveToPath()) << i;
        // Either escape line will do, so the check is that the bird has left the roaming square.
        EXPECT_NE(mover.Path(), Flock().roamingPath[0].Get()) << i << ": on an escape path";
    }
    EXPECT_FLOAT_EQ(hit.pathMover->Speed(), 8.0f) << "the dead bird does not flee";
    Step();
    EXPECT_NE(Find("subtitle Gotcha!"), nullptr);
}

TEST_F(Birds, ADeadBirdHitAgainDoesNothing) {
    Hunt();
    Bird(0).DoDamage(Vector3::Forward);
    // Taking the dead bird hides it again, so showing it a second time would be noticed below.
    Dead().OnInteract();
    const float speed = Bird(1).pathMover->Speed();
    // Lets the lines of the first hit come out before the list is emptied; what appears later must
    // come from the second hit.
    Step(2);
    events.clear();
    Bird(0).DoDamage(Vector3::Forward);
    EXPECT_FALSE(Dead().GetObject().ActiveSelf()) << "not shown again";
    EXPECT_FLOAT_EQ(Bird(1).pathMover->Speed(), speed) << "nobody flees again";
    Step();
    // The message is put together only when the check fails, and then the list has a first entry
    // to read.
    EXPECT_TRUE(events.empty()) << events.front().line;
}

TEST_F(Birds, TheDeadBirdIsMadeOnceAndGoesWhereverTheLatestBirdWasHit) {
    Hunt();
    PickupBird* dead = &Dead();
    Bird(0).DoDamage(Vector3::Forward);
    Dead().OnInteract();
    EXPECT_TRUE(Hands().isEquiped(Items::DeadBird));
    EXPECT_FALSE(dead->GetObject().ActiveSelf());

    // Gives the other birds time to move on, so the second hit happens in a new place.
    StepSeconds(0.5);
    const Vector3 second = Bird(2).GetTransform().Position();
    Bird(2).DoDamage(Vector3::Forward);
    EXPECT_EQ(&Dead(), dead) << "the same object";
    EXPECT_TRUE(dead->GetObject().ActiveSelf()) << "shown again though the first was taken";
    EXPECT_EQ(dead->GetTransform().Position(), second);
    // Bird 1 has fled twice, and each time its current speed is multiplied: 8 * 1.5 * 1.5 = 18.
    EXPECT_FLOAT_EQ(Bird(1).pathMover->Speed(), 8.0f * 1.5f * 1.5f) << "the survivor speeds up again";
    int deadBirds = 0;
    // Counts by name over the scene, which would catch a second dead bird that the controller does
    // not know of. Each match adds 1.
    for (const auto& o : engine.Scenes().ActiveScene().Objects()) deadBirds += o->Name() == "PickupBird";
    EXPECT_EQ(deadBirds, 1);

    // With a bird still in hand, picking up the second one changes nothing and leaves it lying there.
    Step(2);
    events.clear();
    // Refused because the hands already hold a dead bird: the object stays visible, and no hint,
    // subtitle or item line follows.
    dead->OnInteract();
    EXPECT_TRUE(dead->GetObject().ActiveSelf());
    Step();
    EXPECT_TRUE(Lines("hint_remove").empty());
    EXPECT_TRUE(Lines("subtitle").empty());
    EXPECT_TRUE(Lines("item").empty());
}

TEST_F(Birds, PickingTheBirdUpPutsItInHandAndHidesTheRifleButtons) {
    Hunt();
    // The buttons must be showing first, or finding them hidden later would prove nothing.
    ASSERT_TRUE(Active("HUD/MobileControls/SniperControls"));
    Bird(0).DoDamage(Vector3::Forward);
    Dead().OnInteract();
    EXPECT_TRUE(Hands().isEquiped(Items::DeadBird));
    EXPECT_FALSE(Hands().isEquiped(Items::Sniper));
    EXPECT_FALSE(Active("HUD/MobileControls/SniperControls"));
    EXPECT_NE(Find("hint_remove DeadBird"), nullptr);
    Step();
    EXPECT_NE(Find("subtitle Now I've to go back and cook it."), nullptr);
}

TEST_F(LoneBird, ALoneBirdShotSendsNobodyAwayButStillLeavesTheDeadBird) {
    Hunt();
    Bird(0).DoDamage(Vector3::Forward);
    EXPECT_TRUE(Dead().GetObject().ActiveSelf());
    EXPECT_NE(Find("hint_remove FlyingBird"), nullptr);
    // With no other bird to flee, the shot one keeps its roaming speed.
    EXPECT_FLOAT_EQ(Bird(0).pathMover->Speed(), 8.0f);
}

TEST_F(LoneBird, TicksAlternateAFlapWithAGlideThreeTimesInFourFromTheFirstFrame) {
    Hunt();
    FlyingBird& bird = Bird(0);
    EXPECT_TRUE(bird.anim->IsPlaying()) << "the first tick comes at once";
    int glides = 0, chances = 0;
    // Counts ticks, not frames: a tick is a change of isFlaping, and frames without one are passed
    // over.
    for (int ticks = 0; ticks < 40;) {
        const bool wasFlapping = bird.isFlaping;
        Step();
        if (bird.isFlaping == wasFlapping) continue;
        ++ticks;
        const bool glide = bird.anim->CurrentClipName() == "Soar";
        // Ticks take turns. One that finds the bird not flapping must start a flap; one that finds
        // it flapping is a chance to glide.
        if (!wasFlapping) {
            EXPECT_FALSE(glide) << "tick " << ticks << " follows a glide chance: a flap";
        }
        if (wasFlapping) ++chances;
        glides += glide;
    }
    // The flag flips 40 times, which makes 20 chances. At three in four about 15 glides are
    // expected; the checks ask for more than 10 and fewer than 20, so at least one chance must
    // have ended in a flap.
    EXPECT_GT(glides, chances / 2) << glides << " glides in " << chances << " chances";
    EXPECT_LT(glides, chances);
}
