/*
 * Checks two things that depend on where the listener stands: the room reverb, and ambient calls
 * placed around it. The reverb tests move the listener or switch components, then read the level
 * the mixer is aiming for. The call tests either ask for a call at once and compare the two ears
 * in the mixed output, or let the engine run and count the calls that come by themselves. All
 * share one scene, built anew for each test.
 */
#include "EngineFixture.h"

#include "audio/InteriorReverb.h"
#include "audio/InteriorVolume.h"
#include "audio/PlacedAmbience.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <vector>

namespace {
// A listener facing +Z (its right is +X), a room turned a quarter about y, and the sounds around it.
class SoundSpace : public EngineFixture {
protected:
    SoundSpace() {
        LoadAndStep("Space", [this](Scene& s) {
            ears = &s.CreateObject("Ears");
            ears->AddComponent<AudioListener>();
            SceneObject& house = s.CreateObject("House");
            house.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
            // The quarter turn swaps the room's long and short sides. Around the house at x = 10
            // it covers x from 9 to 11 and z from -4 to 4, with y from 0 to 3.
            house.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            room = &house.AddComponent<InteriorVolume>();
            room->centre = {0.0f, 1.5f, 0.0f};
            room->halfExtents = {4.0f, 1.5f, 1.0f};
            room->reverbLevel = 0.6f;
            reverb = &s.CreateObject("Reverb").AddComponent<InteriorReverb>();
            reverb->rooms.push_back(room);
            SceneObject& calls = s.CreateObject("Calls");
            source = &calls.AddComponent<AudioSource>();
            source->SetSpatialBlend(1.0f);
            // A call lands at most about 30 from the listener, well inside this minimum distance,
            // so a difference between the ears comes from its side and not from how far off it is.
            source->SetMinDistance(100.0f);
            placed = &calls.AddComponent<PlacedAmbience>();
            placed->clips = {AudioClip::Create("call", 1, std::vector<float>(48000, 0.5f))};
            placed->nearest = 20.0f;
            placed->farthest = 30.0f;
            placed->height = 2.0f;
            // Equal bounds leave no chance in the gap, so the timing test can count on exactly 2
            // s.
            placed->minGap = placed->maxGap = 2.0f;
        });
    }
    AudioMixer& Mixer() { return engine.Subsystems().Get<AudioMixer>(); }

    SceneObject* ears = nullptr;
    InteriorVolume* room = nullptr;
    InteriorReverb* reverb = nullptr;
    AudioSource* source = nullptr;
    PlacedAmbience* placed = nullptr;
};

TEST_F(SoundSpace, TheReverbIsOnWhileTheListenerIsInARoomAndOffOutside) {
    struct Case {
        const char* where;
        Vector3 ears;
        float level;
    };
    // The room is 8 long along world z once turned, 2 wide along world x.
    const Case cases[] = {{"in the middle", {10.0f, 1.6f, 0.0f}, 0.6f},
                          {"at the far end, long only once turned", {10.0f, 1.6f, 3.5f}, 0.6f},
                          {"past the side wall", {11.5f, 1.6f, 0.0f}, 0.0f},
                          {"on the roof", {10.0f, 3.5f, 0.0f}, 0.0f},
                          {"out in the desert", {0.0f, 1.6f, 0.0f}, 0.0f}};
    // The second and third cases catch a room whose turn is ignored: unturned, z = 3.5 would lie
    // outside its half width of 1, and x = 11.5 inside its half length of 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ears->GetTransform().SetPosition(c.ears);
        Step();
        EXPECT_FLOAT_EQ(Mixer().RoomReverbTarget(), c.level);
    }
    ears->GetTransform().SetPosition({10.0f, 1.6f, 0.0f});
    room->SetEnabled(false);
    Step();
    EXPECT_EQ(Mixer().RoomReverbTarget(), 0.0f) << "a disabled room is no room";
    // The room is brought back and stepped first; otherwise the level would still be 0 and the
    // check below would prove nothing.
    room->SetEnabled(true);
    Step();
    // No step follows, so the zero must come from the disabling itself and not from a later
    // update.
    reverb->SetEnabled(false);
    EXPECT_EQ(Mixer().RoomReverbTarget(), 0.0f) << "the switch turns the room off as it goes";
}

// Each call lands at its distance in some direction around the listener and is heard from that side.
TEST_F(SoundSpace, APlacedCallSoundsAroundTheListenerAndPansToItsSide) {
    // Away from the origin, so a place worked out from the world's centre instead of the listener
    // would fail the distance checks.
    const Vector3 at{5.0f, 1.0f, -3.0f};
    ears->GetTransform().SetPosition(at);
    int left = 0, right = 0;
    for (int call = 0; call < 12; ++call) {
        // The clip lasts far longer than the 128 frames mixed below, so the previous call is cut
        // off to keep it out of this one's levels.
        source->Stop();
        const Vector3 place = placed->SoundAround(at);
        const Vector3 offset = place - at;
        const float ground = std::hypot(offset.x, offset.z);
        EXPECT_GE(ground, 20.0f - 1e-3f);
        EXPECT_LE(ground, 30.0f + 1e-3f);
        EXPECT_FLOAT_EQ(offset.y, 2.0f);
        EXPECT_EQ(source->GetTransform().Position(), place) << "the source moved there";
        // Nothing steps the engine inside this loop, so the mixer is synced by hand after the
        // source has moved.
        Mixer().Sync();
        std::vector<float> out(256);
        Mixer().Fill(out.data(), 128);
        if (std::fabs(offset.x) < 0.2f * ground) continue; // nearly ahead or behind: both ears alike
        // The output is stereo with left and right interleaved, so these two values are both ears
        // of frame 100. The clip is a constant 0.5, which lets single samples stand for loudness.
        const float l = out[200], r = out[201];
        if (offset.x > 0.0f) {
            EXPECT_GT(r, l * 1.1f) << "a call on the right is louder in the right ear";
            ++right;
        } else {
            EXPECT_GT(l, r * 1.1f) << "a call on the left is louder in the left ear";
            ++left;
        }
    }
    // Places are picked at random; without these counts the loop could pass with every call on one
    // side or skipped.
    EXPECT_GT(left, 0) << "calls come from both sides";
    EXPECT_GT(right, 0);
}

TEST_F(SoundSpace, CallsComeByThemselvesInGameTimeOnly) {
    ears->GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
    // With a gap of 2 s the first call is due at about 1 s: none yet at 0.5 s, and one at 1.5 s,
    // still sounding because the clip lasts a second.
    StepSeconds(0.5);
    EXPECT_EQ(source->OneShotCount(), 0) << "the first waits half a gap";
    StepSeconds(1.0);
    EXPECT_EQ(source->OneShotCount(), 1);
    const Vector3 first = source->GetTransform().Position();
    engine.Time().SetTimeScale(0.0f);
    source->Stop();
    StepSeconds(5.0);
    EXPECT_EQ(source->OneShotCount(), 0) << "nothing while the game is paused";
    engine.Time().SetTimeScale(1.0f);
    // Only 1.5 s of game time had passed before the pause, and the second call is due at about 3
    // s. These 2 s reach 3.5 s, while that call is still sounding.
    StepSeconds(2.0);
    EXPECT_EQ(source->OneShotCount(), 1);
    EXPECT_NE(source->GetTransform().Position(), first) << "each call from a new place";
}
} // namespace
