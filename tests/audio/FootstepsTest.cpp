/*
 * Checks which footstep clip is played for the ground under the player, and when none is. Each
 * test fills in sets of clips keyed by physics material, calls for steps directly and reads back
 * the names of the clips that sounded. Those names arrive through the engine's event trace, so the
 * tests see what was really played and not what was chosen.
 */
#include "EngineFixture.h"

#include "audio/Footsteps.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/EventTrace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"

#include <string>
#include <vector>

using Tessk::FirstPerson::DynamicFootSteps;
using Tessk::FirstPerson::Footsteps;

namespace {

/// A ground box of `sand` with its top at y = 0 and a footsteps object standing `height` above it.
class FootstepsOnGround : public EngineFixture {
protected:
    FootstepsOnGround() {
        // Registered before the scene loads, so no sound goes unseen. An event counts only if it
        // is of kind "sound" and its clip field holds a string; get_if gives null for another
        // type.
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (auto* clip = std::get_if<std::string>(e.Field("clip")); clip && e.kind == "sound")
                played.push_back(*clip);
        });
        LoadAndStep("S", [this](Scene& s) {
            auto& ground = s.CreateObject("Ground");
            // The box is 1 high and centred at -0.5, which puts its top at 0; the player's height
            // is then also its distance from the ground.
            ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            ground.AddComponent<BoxCollider>(Vector3(10, 1, 10)).SetSharedMaterial(sand);
            player = &s.CreateObject("Player");
            player->GetTransform().SetPosition(Vector3(0, 0.9f, 0));
            player->AddComponent<AudioSource>().SetPlayOnAwake(false);
            steps = &player->AddComponent<Footsteps>();
        });
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, 1, std::vector<float>(480, 0.1f));
    }
    DynamicFootSteps Set(std::shared_ptr<PhysicsMaterial> material, std::vector<std::string> names) {
        DynamicFootSteps set;
        set.physicMaterial = std::move(material);
        for (auto& n : names)
            set.m_FootstepSounds.push_back(Clip(n));
        return set;
    }
    void Play(int n) {
        for (int i = 0; i < n; ++i)
            steps->PlayFootSteps();
    }

    std::shared_ptr<PhysicsMaterial> sand = std::make_shared<PhysicsMaterial>("Sand");
    std::shared_ptr<PhysicsMaterial> stone = std::make_shared<PhysicsMaterial>("Stone");
    SceneObject* player = nullptr;
    Footsteps* steps = nullptr;
    std::vector<std::string> played;
};

TEST_F(FootstepsOnGround, TwoClipsAlternateAndMoreNeverRepeat) {
    steps->dynamicFootsteps = {Set(sand, {"a", "b"})};
    Play(6);
    // The first step plays the second clip, "b", and from then on the two take turns.
    EXPECT_EQ(played, (std::vector<std::string>{"b", "a", "b", "a", "b", "a"}));
    played.clear();
    steps->dynamicFootsteps = {Set(sand, {"a", "b", "c", "d"})};
    Play(40);
    // Asserted first because the loop below would pass without comparing anything if no clip had
    // played.
    ASSERT_EQ(played.size(), 40u);
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i], played[i - 1]);
}

TEST_F(FootstepsOnGround, OnlyTheFirstMatchingSetPlaysAndOnlyWithinReachOfTheGround) {
    // The ground is sand: the stone set is passed over, the first sand set plays and the second
    // sand set is never reached, although it matches as well.
    steps->dynamicFootsteps = {Set(stone, {"s1", "s2"}), Set(sand, {"x1", "x2"}), Set(sand, {"y1", "y2"})};
    Play(2);
    EXPECT_EQ(played, (std::vector<std::string>{"x2", "x1"}));

    played.clear();
    player->GetTransform().SetPosition(Vector3(0, 1.85f, 0));
    Play(2);
    EXPECT_TRUE(played.empty()) << "ground farther below than playerHeight";

    // The sink writes into this local vector, so it is removed before the vector goes out of
    // scope.
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    // Back within reach of the ground, so that the silence now comes from the set having a single
    // clip and not from the distance.
    player->GetTransform().SetPosition(Vector3(0, 0.9f, 0));
    steps->dynamicFootsteps = {Set(sand, {"only"})};
    Play(1);
    Log::RemoveSink(sink);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"Atleast two footsteps are required for physicsMat : Sand"}));
}

} // namespace
