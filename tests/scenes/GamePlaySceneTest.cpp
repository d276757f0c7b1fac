/*
 * Plays chosen levels of the gameplay scene and checks what comes up: ambience and light by time
 * of day, the opening fade, the stamina bar, the tower stairs, the creatures, the drawn picture
 * and the clips asked for. A test sets its options, calls the fixture's Play, steps the engine for
 * as long as the effect needs, then looks objects up by path or asks an engine subsystem. Trace
 * events reach the tests through lists that a listener fills while the engine runs. The rendering
 * fixture builds on the same one and adds an offscreen target that has to be set before Play.
 */
#include "EngineFixture.h"

#include "audio/AudioManager.h"
#include "audio/PlacedAmbience.h"
#include "content/SoundLibrary.h"
#include "core/GameData.h"
#include "creatures/DummyLamp.h"
#include "creatures/Enemy.h"
#include "creatures/WM_Roaming.h"
#include "level/CameraFadeX.h"
#include "level/ClipTable.h"
#include "level/EnvironmentHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Image.h"
#include "level/ClipTable.h"
#include "player/PlayerLook.h"
#include "scenes/desert/DesertTerrain.h"
#include "scenes/prefabs/PlayerPrefab.h"
#include "scenes/GamePlayScene.h"
#include "scenes/desert/DesertLayout.h"
#include "weapons/IDamageable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Construction only registers the scenes and the listener; nothing is loaded until a test calls
// Play, so options in GameData can still be set first.
class GamePlay : public EngineFixture {
protected:
    GamePlay() {
        // These flags are static and outlive one test's engine, so they are set here rather than
        // left at whatever an earlier test chose.
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        engine.Scenes().Register("GamePlay", GamePlayScene::Build);
        // The game's first scene makes the audio manager that every later scene plays through.
        engine.Scenes().Register("Intro", [](Scene& s) { s.CreateObject("AudioManager").AddComponent<AudioManager>(); });
        // Each kind is expected to carry the field read here, with exactly this type: std::get
        // throws on a mismatch. The level number travels as int64_t and is narrowed to int for the
        // comparisons.
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "level") levels.push_back(int(std::get<int64_t>(*e.Field("number"))));
            if (e.kind == "music") music.push_back(std::get<std::string>(*e.Field("clip")));
            if (e.kind == "fade") fades.push_back(std::get<std::string>(*e.Field("dir")));
            if (e.kind == "hint_add") hints.push_back(std::get<std::string>(*e.Field("type")));
        });
    }

    // The level is stored before the loads so that it is in place when the gameplay scene is
    // built. Each load is followed by one step, so on return the gameplay scene has run a single
    // frame. A second call in the same test goes through Intro again.
    void Play(int level) {
        engine.Assets().Get<GameData>().SelectedLevel = level;
        engine.Scenes().LoadScene("Intro");
        Step();
        engine.Scenes().LoadScene("GamePlay");
        Step();
    }
    // Reads the object's own flag, not that of its parents. The object has to exist, switched off
    // or not.
    bool Active(const char* name) { return engine.Find(name)->ActiveSelf(); }
    // A function that returns a value can't use ASSERT_NE, so a wrong path is reported by
    // EXPECT_NE just before the dereference.
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = engine.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    const NavMesh& Nav() { return engine.Subsystems().Get<NavMesh>(); }
    /// Each waypoint lies within `closeDistance` of the mesh it is walked on, and each leg of the circuit,
    /// from `start`, has a complete path.
    void ExpectWalkable(const Vector3& start, const std::vector<Ref<SceneObject>>& circuit,
                        float closeDistance) {
        // The start of the current leg; it moves on to each waypoint once that one is checked. The
        // circuit must hold at least one waypoint, since its front is read at the end.
        Vector3 from = start;
        for (const Ref<SceneObject>& wp : circuit) {
            const Vector3 at = wp->GetTransform().Position();
            const std::optional<Vector3> ground = Nav().SamplePosition(at, 3.0f);
            // ASSERT leaves only this helper, not the calling test. It has to come before the
            // sampled point is dereferenced.
            ASSERT_TRUE(ground) << wp->Name();
            // The limit is half the closing distance: with closeDistance at 2, a waypoint may be
            // up to 1 unit from the mesh.
            EXPECT_LT(Vector3::Distance(*ground, at), closeDistance * 0.5f)
                << wp->Name() << " is off the ground";
            EXPECT_EQ(Nav().CalculatePath(from, at).status, NavMeshPathStatus::Complete)
                << "to " << wp->Name();
            from = at;
        }
        // `from` is now the last waypoint, so this checks the leg that closes the loop, which the
        // pass above doesn't cover.
        EXPECT_EQ(Nav().CalculatePath(from, circuit.front()->GetTransform().Position()).status,
                  NavMeshPathStatus::Complete)
            << "round again";
    }
    /// A ray from 3 units in front of `body` at the part, toward it, hits something whose damageable is
    /// `target`.
    void ExpectHitCounts(SceneObject& part, const SceneObject& body, const IDamageable* target) {
        const Vector3 at = part.GetTransform().Position();
        // For a body facing +Z and a part at (0, 1, 0), the line runs from (0, 1, 3) to (0, 1, 0).
        // It stops at the part's own origin, so a collider lying wholly behind that point isn't
        // found.
        const Vector3 from = at + body.GetTransform().Forward() * 3.0f;
        const std::optional<RaycastHit> hit = engine.Subsystems().Get<PhysicsWorld>().Linecast(from, at);
        ASSERT_TRUE(hit && hit->collider) << part.Path() << " has nothing to hit";
        // The search climbs from the collider that was hit, so colliders on child objects count
        // for the damageable above them. Another part of the same body in the way also satisfies
        // the check.
        EXPECT_EQ(hit->collider->GetObject().GetComponentInParent<IDamageable>(), target) << part.Path();
    }

    // Filled in event order and not cleared between calls of Play, so a test that plays two levels
    // finds the entries of both.
    std::vector<int> levels;
    std::vector<std::string> music, fades, hints;
};
} // namespace

TEST_F(GamePlay, DayLevelsUseTheSunAndTheWind) {
    Play(4);
    EXPECT_TRUE(Active("Sun"));
    EXPECT_FALSE(Active("Moon"));
    EXPECT_EQ(levels, std::vector<int>{4});
    EXPECT_EQ(music, std::vector<std::string>{"WindAmbience"});
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetMusicSource()->Volume(), 1.0f);
    EXPECT_EQ(fades, std::vector<std::string>{"out"}) << "the level opens from black";
}

TEST_F(GamePlay, NightLevelsUseTheMoonAndTheQuietNight) {
    // Level 2 is a windy day level, so this covers the change from day to night and not only a
    // night start.
    Play(2);
    Play(5);
    EXPECT_FALSE(Active("Sun"));
    EXPECT_TRUE(Active("Moon"));
    EXPECT_TRUE(engine.Subsystems().Get<Renderer>().Settings().skybox.night);
    EXPECT_EQ(levels, (std::vector<int>{2, 5}));
    // Exactly two entries: each level starts its ambience once, and the change of scene adds no
    // extra start.
    EXPECT_EQ(music, (std::vector<std::string>{"WindAmbience", "NightAmbience"}));
    // The earlier day level plays at full volume, so this also shows that the volume is set anew
    // for the night.
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetMusicSource()->Volume(), 0.05f);
}

// Gusts blow on windy days and calls come at night, each from a 3D source with its takes; the house and
// the hut sound like rooms, the camp like the open desert.
TEST_F(GamePlay, TheSoundSpaceFollowsTheTimeOfDayAndTheRooms) {
    struct Case {
        int level;
        const char* placed;
        const char* absent;
    };
    // One day level and one night level. On the second pass the absent object is the one the first
    // pass found, so the check also shows that the old scene's object is gone.
    const Case cases[] = {{1, "WindGusts", "DistantCalls"}, {6, "DistantCalls", "WindGusts"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        EXPECT_EQ(engine.Find(c.absent), nullptr);
        SceneObject& placed = Obj(c.placed);
        ASSERT_NE(placed.GetComponent<PlacedAmbience>(), nullptr);
        EXPECT_EQ(placed.GetComponent<PlacedAmbience>()->clips.size(), 3u);
        EXPECT_FLOAT_EQ(placed.GetComponent<AudioSource>()->SpatialBlend(), 1.0f);
    }
    struct Spot {
        const char* where;
        Vector3 at;
        bool room;
    };
    // These run in the scene the last case left loaded, level 6. The house is tested on both sides
    // of its door: 2.5 units along x from its origin is a room, 6.5 is open air.
    const Spot spots[] = {{"the house's front room", DesertLayout::kHouse + Vector3{2.5f, 0.0f, 0.0f}, true},
                          {"the house's back room", DesertLayout::kRadioSpot + Vector3{0.0f, 0.0f, 1.0f}, true},
                          {"the hut", DesertLayout::kHut, true},
                          {"the camp", DesertLayout::kCamp + Vector3{-3.0f, 0.0f, 3.0f}, false},
                          {"outside the house's door", DesertLayout::kHouse + Vector3{6.5f, 0.0f, 0.0f}, false}};
    AudioMixer& mixer = engine.Subsystems().Get<AudioMixer>();
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.where);
        // The spots are given at floor level while the player's position is the middle of the
        // body, hence the lift of one unit.
        Obj("Player").GetTransform().SetPosition(spot.at + Vector3{0.0f, 1.0f, 0.0f});
        Step(2);
        // Comparing two booleans lets one line demand reverb in the rooms and none outside.
        EXPECT_EQ(mixer.RoomReverbTarget() > 0.0f, spot.room);
    }
}

TEST_F(GamePlay, PlayerSettingsReachThePostEffectAndTheLights) {
    GameData& data = engine.Assets().Get<GameData>();
    // Both options are set before Play, so the scene is built with them.
    data.BloomEffects = true;
    data.UseShadows = true;
    Play(6);
    // Held by reference across the second Play: the settings belong to the renderer, an engine
    // subsystem, so the checks after it read the new values through the same name.
    const PostEffectSettings& post = engine.Subsystems().Get<Renderer>().PostEffects();
    EXPECT_TRUE(post.enabled);
    EXPECT_TRUE(post.bloom);
    EXPECT_FALSE(post.colorGrading);
    EXPECT_FLOAT_EQ(post.bloomThreshold, 0.4f);
    EXPECT_EQ(engine.Find("Moon")->GetComponent<Light>()->Shadows(), LightShadows::Hard);
    // The same level is played again with only the options changed, so any difference comes from
    // them.
    data.BloomEffects = data.UseShadows = false;
    Play(6);
    EXPECT_FALSE(post.enabled);
    EXPECT_EQ(engine.Find("Moon")->GetComponent<Light>()->Shadows(), LightShadows::None);
}

TEST_F(GamePlay, FadeImageClearsAndHidesAfterTheOpeningSecond) {
    Play(2);
    Image* image = engine.Find("FadeImage")->GetComponent<Image>();
    EXPECT_TRUE(image->GetObject().ActiveSelf());
    // One frame has already run inside Play, so the image may have begun to clear; the bound
    // leaves room for that instead of asking for exactly 1.
    EXPECT_GT(image->GetColor().a, 0.95f);
    // A little more than the one-second fade, so the frame that hides the image has run as well.
    StepSeconds(1.1);
    EXPECT_FALSE(image->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

TEST_F(GamePlay, TheHudsStaminaBarDrainsWhileThePlayerRuns) {
    ScriptedInput input;
    // Input is handed the address of a local, so the source is taken out again at the end of the
    // test.
    engine.Subsystems().Get<Input>().AddSource(&input);
    Play(4);
    // Lets the opening fade pass before the bar is read at rest.
    StepSeconds(1.1);
    Image* bar = engine.Find("HUD/MobileControls/StaminaBar/Fill")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    input.Hold("Vertical");
    input.Hold("LeftShift");
    StepSeconds(1.0);
    // One second of running costs a fifth of the bar, 1.0 to 0.8; the tolerance covers a frame or
    // so at either end.
    EXPECT_NEAR(bar->FillAmount(), 0.8f, 0.01f);
    engine.Subsystems().Get<Input>().RemoveSource(&input);
}

// Both towers' stairs on foot in the real scene: up the first flight to the landing, up the second to the
// platform, and down again, each flight walked straight, turned 15 degrees toward its open side as a
// player's aim wanders, and run so. Every leg ends at the height of the flight's far end: nobody
// slides off the side into the desert.
TEST_F(GamePlay, ThePlayerWalksUpAndDownEveryFlightOfBothTowers) {
    ScriptedInput input;
    engine.Subsystems().Get<Input>().AddSource(&input);
    Play(3);
    StepSeconds(1.0);
    SceneObject& player = *engine.FindWithTag("Player");
    // `a` and `w` place the flights in the tower's frame: the first runs along x with its middle
    // line at z = -a - w/2 = -3.6, and the second along z on the +X side. The landing is at half
    // the tower's height.
    const float a = 2.5f, w = 2.2f, top = DesertLayout::kTowerHeight, landing = top * 0.5f;
    // In the tower's frame: the heading (degrees, +X is 90), the side the flight is open to (+1 turns
    // clockwise), where the leg is done and the feet's height there.
    struct Leg {
        const char* name;
        float heading;
        float openSide;
        std::function<bool(const Vector3&)> done;
        float height;
    };
    // The way down retraces the way up, so the open side is on the walker's other hand and its
    // sign flips. Going up at 90 with a wander of 15 gives 105, and coming down at 270 gives 255;
    // both lean toward -Z. A height of 0 marks the leg that ends on the sand.
    const Leg legs[] = {
        {"up the first flight", 90.0f, 1.0f, [&](const Vector3& p) { return p.x > a + 0.6f; }, landing},
        {"up the second flight", 0.0f, 1.0f, [&](const Vector3& p) { return p.z > a + 0.4f; }, top},
        {"down the second flight", 180.0f, -1.0f, [&](const Vector3& p) { return p.z < -a - 0.6f; }, landing},
        {"down the first flight", 270.0f, -1.0f, [&](const Vector3& p) { return p.x < -a - 0.8f; }, 0.0f},
    };
    for (const char* tower : {"Desert/WatchTower", "Desert/WhistleTower"}) {
        const Transform& frame = Obj(tower).GetTransform();
        const struct {
            float wander;
            bool run;
        } ways[] = {{0.0f, false}, {15.0f, false}, {15.0f, true}};
        for (const auto [wander, run] : ways) {
            SCOPED_TRACE(std::string(tower) + ", turned " + std::to_string(int(wander)) + (run ? ", running" : ""));
            if (run) input.Hold("LeftShift");
            // Starts one unit before the foot of the first flight, at (-3.5, 0, -3.6) in the
            // tower's frame. The body's centre goes half a player height above that, plus 0.05 so
            // that it settles onto the ground during the next steps instead of starting inside it.
            player.GetTransform().SetPosition(frame.TransformPoint({-a - 1.0f, 0.0f, -a - w * 0.5f}) +
                                              Vector3{0.0f, kPlayerHeight * 0.5f + 0.05f, 0.0f});
            Step(5);
            for (const Leg& leg : legs) {
                // The tower's own yaw is added because the headings are given in its frame.
                const float yaw = frame.EulerAngles().y + leg.heading + leg.openSide * wander;
                player.GetTransform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
                // The turn is written straight to the transform, so the look component is resynced
                // before the walk begins.
                PlayerLook::Resync(player);
                input.Hold("Vertical");
                Vector3 local;
                // At most 480 frames for a leg. Running out is not reported here; the check after
                // the loop fails if the end wasn't reached.
                for (int frame60 = 0; frame60 < 60 * 8; ++frame60) {
                    local = frame.InverseTransformPoint(player.GetTransform().Position());
                    if (leg.done(local)) break;
                    Step();
                }
                input.Release("Vertical");
                // Lets the player come to rest, so the height is measured standing and a slide off
                // the edge has time to show.
                Step(20);
                const Vector3 feet = player.GetTransform().Position() - Vector3{0.0f, kPlayerHeight * 0.5f, 0.0f};
                // The landing and the platform are measured from the tower's base, but the dunes
                // are uneven, so the last leg is compared with the terrain right under the feet.
                const float expected =
                    leg.height > 0.0f ? frame.Position().y + leg.height : DesertTerrain::Height(feet.x, feet.z);
                // ASSERT and not EXPECT, because each leg starts where the one before ended.
                ASSERT_TRUE(leg.done(frame.InverseTransformPoint(feet))) << leg.name << ": stuck at " << feet.ToString();
                ASSERT_NEAR(feet.y, expected, 0.15f) << leg.name << " ended off the stairs at " << feet.ToString();
            }
            input.Release("LeftShift");
            StepSeconds(5.0); // the stamina pool fills again
        }
    }
    engine.Subsystems().Get<Input>().RemoveSource(&input);
}

// Level 7: the dummy lamp hangs lit and humming, its hint in the slot after the rifle's.
TEST_F(GamePlay, LevelSevenHasTheDummyLampLitAndHumming) {
    Play(7);
    Step(2);
    DummyLamp& lamp = *Obj("Level7/Props/DummyLamp").GetComponent<DummyLamp>();
    EXPECT_TRUE(lamp.emmisionObj->ActiveInHierarchy());
    // The source is checked before the lines below read through it.
    ASSERT_TRUE(lamp.rootSource);
    EXPECT_TRUE(lamp.rootSource->IsPlaying());
    EXPECT_EQ(lamp.rootSource->Clip()->Name(), "LampHum");
    EXPECT_GT(lamp.rootSource->SpatialBlend(), 0.9f);
    EXPECT_GE(lamp.rootSource->MaxDistance(), 100.0f) << "heard out over the dunes";
    EXPECT_EQ(hints, (std::vector<std::string>{"Sniper", "DummyLamp"})) << "the rifle first, then the lamp";
    // Converted to the interface once, since the hit check compares IDamageable pointers.
    const IDamageable* target = &lamp;
    for (const char* part : {"Level7/Props/DummyLamp/Lamp", "Level7/Props/DummyLamp/Post"})
        ExpectHitCounts(Obj(part), Obj("Level7/Props/DummyLamp"), target);
}

// Level 8: the enemy walks its circuit round the house and the camp; a hit anywhere on it counts.
TEST_F(GamePlay, LevelEightsEnemyWalksAWalkableCircuit) {
    Play(8);
    Step(2);
    // The body is the root of the enemy's colliders, the start of its circuit and the facing that
    // the hit rays come from.
    SceneObject& body = Obj("Level8/Props/Enemy");
    Enemy& enemy = *body.GetComponent<Enemy>();
    // The enemy already holds its player target, as checked below, and still starts out walking
    // rather than chasing.
    EXPECT_EQ(enemy.currentState, Enemy::kWalking);
    EXPECT_EQ(enemy.waypoints.size(), 6u);
    EXPECT_EQ(enemy.footSteps.size(), 4u);
    ASSERT_TRUE(enemy.chaseClip);
    EXPECT_EQ(enemy.chaseClip->Name(), "EnemyChase");
    EXPECT_TRUE(enemy.playerTarget);
    // Taken after three frames, so the first leg starts from where the enemy now stands.
    ExpectWalkable(body.GetTransform().Position(), enemy.waypoints, enemy.closeDistance);
    for (const char* part : {"Hips", "Hips/Spine", "Hips/Spine/Neck/Head", "Hips/LegL/ShinL"})
        ExpectHitCounts(Obj(std::string("Level8/Props/Enemy/") + part), body, &enemy);
}

// Level 9: the Wickmaw roams with its lamp dark and its hint; its circuit is walkable and a hit anywhere,
// the lamp in its hand too, counts.
TEST_F(GamePlay, LevelNinesWickmawRoamsAWalkableCircuitWithItsLampDark) {
    Play(9);
    Step(2);
    SceneObject& body = Obj("Level9/Props/Wickmaw");
    WM_Roaming& creature = *body.GetComponent<WM_Roaming>();
    EXPECT_EQ(hints, std::vector<std::string>{"Wickmaw"});
    // The glow's own flag is read, so it must be switched off itself and not merely sit under a
    // hidden parent.
    EXPECT_FALSE(Obj("Level9/Props/Wickmaw/Hips/Spine/ArmR/ForearmR/HandR/Lamp/LampGlow").ActiveSelf());
    const AudioSource& source = *body.GetComponent<AudioSource>();
    EXPECT_EQ(source.Clip()->Name(), "WickmawWalk");
    EXPECT_TRUE(source.IsPlaying());
    ExpectWalkable(body.GetTransform().Position(), creature.waypoints, creature.closeDistance);
    // `arm` is built from `root`, so the order of the two matters. The lamp hangs below the hand,
    // and the climb from its collider has to reach the creature at the top.
    const std::string root = "Level9/Props/Wickmaw/", arm = root + "Hips/Spine/ArmR/ForearmR";
    for (const std::string& part :
         {root + "Hips", root + "Hips/Spine/Neck/Head", arm, arm + "/HandR/Lamp", root + "Hips/LegR/ShinR"})
        ExpectHitCounts(Obj(part), body, &creature);
}

namespace {
// The gameplay scene drawn offscreen, read back and kept as a screenshot.
class GamePlayRender : public GamePlay {
protected:
    // The same 16:9 shape as the larger screenshots, but small enough to go through every pixel on
    // the processor.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    struct Frame {
        float meanLuma = 0.0f;
        float lumaSpread = 0.0f; ///< standard deviation
        int distinctColours = 0;
    };

    void SetUp() override {
        context = OffscreenContext::Create(kWidth, kHeight);
        // A skip in SetUp keeps the test body from running, so Read can rely on having a context.
        if (!context) GTEST_SKIP() << "no EGL / GLES 3 context on this machine; GL tests skipped";
        // Set before a test plays a level, so the frames it steps are drawn into this buffer.
        engine.Subsystems().Get<Renderer>().SetOutput(context->Framebuffer(), kWidth, kHeight);
        // The variable names a folder to keep the pictures in; without it they go to the test
        // framework's temporary folder.
        const char* dump = std::getenv("WICKMAW_RENDER_DUMP");
        shots = dump ? std::filesystem::path(dump) : std::filesystem::path(::testing::TempDir());
    }

    // Measures the frame last drawn. The buffer holds four bytes a pixel, of which the fourth is
    // left out.
    Frame Read() {
        const std::vector<uint8_t> pixels = context->ReadPixels();
        // One counter for each colour at 5 bits a channel: 2^15 = 32768.
        std::vector<int> seen(1 << 15, 0);
        double sum = 0, sumSquares = 0;
        Frame frame;
        // Written as i + 3 < size so that an empty buffer ends the loop at once; size - 3 would
        // wrap round.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            // The Rec. 709 weights add up to 1, so the result runs from 0 for black to 1 for
            // white.
            const float luma =
                (0.2126f * pixels[i] + 0.7152f * pixels[i + 1] + 0.0722f * pixels[i + 2]) / 255.0f;
            sum += luma;
            sumSquares += luma * luma;
            // Dropping the low three bits puts near shades together: (200, 100, 50) gives 25, 12
            // and 6, so key 25990, and (207, 103, 55) gives the same. Noise of a step or two
            // therefore adds few colours.
            const int key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3);
            if (!seen[key]++) ++frame.distinctColours;
        }
        const double n = double(kWidth) * kHeight;
        frame.meanLuma = float(sum / n);
        // The mean of the squares less the square of the mean: half black and half white gives 0.5
        // - 0.25, so a spread of 0.5. On a flat picture rounding can leave a tiny negative number,
        // which the max keeps out of the root.
        frame.lumaSpread = float(std::sqrt(std::max(0.0, sumSquares / n - (sum / n) * (sum / n))));
        return frame;
    }

    // Captures at its own size, apart from the small buffer that Read measures. The size check
    // catches a file with next to nothing in it.
    std::string Shot(const std::string& name) {
        const std::string path = (shots / name).string();
        EXPECT_TRUE(Screenshot::Capture(engine, path, 1280, 720)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
        return path;
    }

    std::unique_ptr<OffscreenContext> context;
    std::filesystem::path shots;
};
} // namespace

TEST_F(GamePlayRender, DayIsReadableAndNightClearlyDarker) {
    // Past the level start's one-second fade from black (level 2 has no opening cut-scene).
    Play(2);
    StepSeconds(1.2);
    // Read returns plain numbers, so the day's values survive when the night is drawn over the
    // same buffer.
    const Frame day = Read();
    Shot("gameplay-day.png");
    Play(5);
    StepSeconds(1.2);
    const Frame night = Read();
    Shot("gameplay-night.png");

    for (const Frame& f : {day, night}) {
        EXPECT_GT(f.distinctColours, 40) << "sky, sand, rocks and buildings, not one flat colour";
        EXPECT_GT(f.lumaSpread, 0.02f);
    }
    EXPECT_GT(day.meanLuma, 0.35f);
    // Relative to the day: a day of 0.5 asks for a night below 0.25. As the day must exceed 0.35,
    // this limit is above 0.175, well clear of the lower bound.
    EXPECT_LT(night.meanLuma, day.meanLuma * 0.5f);
    EXPECT_GT(night.meanLuma, 0.02f) << "moody, not black";
}

// A level asks for its clips ahead and renders nothing else: no other time of day's ambience, no menu music.
TEST_F(GamePlay, ALevelRendersOnlyTheClipsItsSceneCanPlay) {
    Play(7);
    // The table's list is the outer limit: a clip asked for must be in it, but a clip in it need
    // not have been asked for.
    const std::vector<std::string> set = ClipTable::ClipsIn(ClipTable::Registry::GamePlay, 7);
    const std::vector<std::string> asked = ClipTable::Library(engine).AskedFor();
    for (const std::string& name : asked)
        EXPECT_NE(std::find(set.begin(), set.end(), name), set.end()) << name << " is not played in level 7";
    // An empty list would pass the loop above without checking anything, and front() needs an
    // element.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "NightAmbience") << "the night's ambience, played first, is asked for first";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "WindAmbience"), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "WindGust_1"), 0) << "no gusts at night";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "DistantCall_1"), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "MainMenu_1"), 0);
}
