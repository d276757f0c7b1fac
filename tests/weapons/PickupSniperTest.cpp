/*
 * Loads levels with a lying rifle, a crate and three hiding spots added to the scene, then checks
 * where the rifle ends up, whether it can be taken and what taking it does. Results are read from
 * the scene objects and from the event list that Find searches, so a test that plays several
 * levels has to clear that list between loads. A second fixture builds a bare scene instead and
 * reads which zoom settings the rifle controller holds once the level's story roles are cast.
 */
#include "scenes/LevelFlowFixture.h"

#include "level/GamePlayHandler.h"
#include "level/LevelSession.h"
#include "level/LevelTable.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/PickupSniper.h"
#include "weapons/SniperController.h"
#include "weapons/ZoomingAdapter.h"

#include <set>

namespace {
// The lying rifle with its default spot and three hiding spots, on the fixture's level flow.
class LyingRifle : public LevelFlowFixture {
protected:
    LyingRifle() {
        // Captures nothing, since kCrate and SpotAt are static, so it can run again for a later
        // load without holding objects of an earlier scene.
        addToScene = [](Scene& s) {
            SceneObject& crate = s.CreateObject("Crate");
            crate.GetTransform().SetPosition(kCrate);
            SceneObject& rifle = s.CreateObject("PickupSniper");
            rifle.AddComponent<BoxCollider>(Vector3(1.3f, 0.2f, 0.3f));
            PickupSniper& pickup = rifle.AddComponent<PickupSniper>();
            pickup.defaultPos = &crate;
            for (int i = 0; i < 3; ++i) {
                SceneObject& spot = s.CreateObject("Spot" + std::to_string(i));
                spot.GetTransform().SetPosition(SpotAt(i));
                spot.GetTransform().SetEulerAngles({0.0f, 30.0f * i, 0.0f});
                pickup.dynamicPos.emplace_back(&spot);
            }
        };
    }
    // Gives x = -20, -25 and -30 at the same y and z, so x alone tells the spots apart and y = 6
    // tells them from the crate at 0.7.
    static Vector3 SpotAt(int i) { return {-20.0f - 5.0f * i, 6.0f, 40.0f}; }
    // Looks the component up on each call, so no reference is kept across a load. The object must
    // exist, though it may be inactive.
    PickupSniper& Rifle() { return *Obj("PickupSniper")->GetComponent<PickupSniper>(); }
    bool Held() { return GamePlayHandler::Instance()->itemHolder->isEquiped(Items::Sniper); }

    static constexpr Vector3 kCrate{9.0f, 0.7f, -6.5f};
};
} // namespace

TEST_F(LyingRifle, EachLevelPutsTheRifleItsOwnWay) {
    struct Case {
        int level;
        bool lies;     // still in the world
        bool atCrate;  // at the default spot
        bool takeable;
        bool hint;
        bool held;
    };
    // atCrate and takeable count only in rows where lies is true. Levels 5 and 6 show the rifle at
    // the crate but do not let the player take it.
    const Case cases[] = {
        {1, false, false, false, false, false}, {2, false, false, false, false, false},
        {3, true, false, true, true, false},    {4, false, false, false, false, true},
        {5, true, true, false, false, false},   {6, true, true, false, false, false},
        {7, true, true, true, true, false},     {8, false, false, false, false, true},
        {9, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        engine.Time().SetTimeScale(1.0f);
        // Without this, the hint from level 3 would still be found when level 4 expects none.
        events.clear();
        Play(c.level);
        Step();
        SceneObject& rifle = *Obj("PickupSniper");
        EXPECT_EQ(rifle.ActiveSelf(), c.lies) << "level " << c.level;
        EXPECT_EQ(Find("hint_add Sniper 0") != nullptr, c.hint) << "level " << c.level;
        EXPECT_EQ(Held(), c.held) << "level " << c.level;
        if (!c.lies) continue;
        EXPECT_EQ(Rifle().CanInteract, c.takeable) << "level " << c.level;
        // Level 3 is the only row that lies elsewhere, so the else branch runs for it alone; the
        // height check fits whichever spot was picked.
        if (c.atCrate) EXPECT_EQ(rifle.GetTransform().Position(), kCrate) << "level " << c.level;
        else EXPECT_NEAR(rifle.GetTransform().Position().y, 6.0f, 1e-4f) << "level 3: on a hiding spot";
    }
}

TEST_F(LyingRifle, LevelThreeHidesItAtARandomSpotEachLoad) {
    std::set<float> seen;
    for (int load = 0; load < 20; ++load) {
        engine.Time().SetTimeScale(1.0f);
        Play(3);
        const Transform& t = Obj("PickupSniper")->GetTransform();
        bool onASpot = false;
        for (int i = 0; i < 3; ++i)
            onASpot = onASpot || Vector3::Distance(t.Position(), SpotAt(i)) < 1e-4f;
        EXPECT_TRUE(onASpot);
        seen.insert(t.Position().x);
    }
    // With even, independent picks, the chance of missing a spot in 20 loads is about 3 *
    // (2/3)^20, or 0.09%.
    EXPECT_EQ(seen.size(), 3u) << "every spot comes up in 20 loads";
}

TEST_F(LyingRifle, FindingItInLevelThreeEndsTheLevelInsteadOfArmingThePlayer) {
    Play(3);
    Rifle().OnInteract();
    EXPECT_FALSE(Obj("PickupSniper")->ActiveSelf());
    EXPECT_FALSE(Held());
    // No frame is stepped after OnInteract, so the panel has to be requested within that call.
    EXPECT_NE(Find("panel LevelComplete 1"), nullptr) << "at once";
    EXPECT_EQ(Find("subtitle Now I have to go back quickly."), nullptr);
}

TEST_F(LyingRifle, TakingItInLevelSevenArmsThePlayerAndRetiresTheHint) {
    Play(7);
    ASSERT_FALSE(Held());
    Rifle().OnInteract();
    EXPECT_TRUE(Held());
    EXPECT_FALSE(Obj("PickupSniper")->ActiveSelf());
    EXPECT_FALSE(Rifle().CanInteract);
    EXPECT_NE(Find("hint_remove Sniper"), nullptr);
    EXPECT_TRUE(Active("HUD/MobileControls/SniperControls")) << "the rifle's buttons";
    // The subtitle is looked for only after a frame has run, unlike the checks above, which hold
    // straight after OnInteract.
    Step();
    EXPECT_NE(Find("subtitle Now I have to go back quickly."), nullptr);
    EXPECT_EQ(Find("panel LevelComplete 1"), nullptr);
}

namespace {
class ScopeSettings : public EngineFixture {
protected:
    SniperController& Build(int level) {
        engine.Assets().Get<GameData>().SelectedLevel = level;
        SniperController* rifle = nullptr;
        LoadAndStep("S" + std::to_string(level), [&](Scene& s) {
            SceneObject& o = s.CreateObject("Rifle");
            rifle = &o.AddComponent<SniperController>();
            // The two values differ, so the one read back shows whether the adapter's settings
            // replaced the controller's own.
            rifle->cameraZooming.endFOV = 12.0f;
            o.AddComponent<ZoomingAdapter>().newSettings.endFOV = 22.0f;
            CastStoryRoles(s, LevelTable::Of(level).story, LevelSession::Of(engine));
        });
        return *rifle;
    }
};
} // namespace

TEST_F(ScopeSettings, LevelSevenScopesWithTheAdaptersValuesAndNoOtherLevelDoes) {
    EXPECT_FLOAT_EQ(Build(7).cameraZooming.endFOV, 22.0f);
    for (int level : {1, 4, 6, 8, 9}) EXPECT_FLOAT_EQ(Build(level).cameraZooming.endFOV, 12.0f) << level;
}
