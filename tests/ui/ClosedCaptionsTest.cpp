/*
 * Checks how playing sounds become caption lines: which are chosen, in what order, with what
 * direction mark and opacity, and how they fade. The fixture places a listener at the origin and
 * gives the captions component its lines and a small caption table. Tests start sources, step
 * frames, and read the lines through Shown and Alpha. A trace listener also collects caption
 * events, which lets tests count changes and not just look at the final state.
 */
#include "EngineFixture.h"

#include "core/PlayerSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/EventTrace.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/ClosedCaptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The caption table for these tests. Two step clips share one caption, to test merging, and null
// means that a clip has none, as for "Click".
const char* CaptionOf(std::string_view clip) {
    if (clip == "Whisper") return "[whispering]";
    if (clip == "Roar") return "[a roar]";
    if (clip == "Radio") return "[radio static]";
    if (clip == "Step_1" || clip == "Step_2") return "[footsteps]";
    return nullptr;
}

struct Caption {
    std::string text;
    std::optional<int> direction;
    double loudness;
};

// Ears at the origin facing +Z, three caption lines, the setting on; records the caption events.
class Captions : public EngineFixture {
protected:
    Captions() {
        PlayerSettings::Of(engine).Set(PlayerSettings::Value::Captions, 1.0f);
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind != "caption") return;
            // Null when the event has no such field, which is how a sound without a place is told
            // from one straight ahead at 0. Text and loudness are read without a check, so each
            // caption event must carry them.
            const TraceValue* direction = e.Field("direction");
            traced.push_back(
                {std::get<std::string>(*e.Field("text")),
                 direction ? std::optional<int>(int(std::get<int64_t>(*direction))) : std::nullopt,
                 std::get<double>(*e.Field("loudness"))});
        });
        scene = &LoadAndStep("World", [this](Scene& s) {
            ears = &s.CreateObject("Camera").AddComponent<AudioListener>().GetTransform();
            captions = &s.CreateObject("Captions").AddComponent<ClosedCaptions>();
            // The table and the lines are set while the scene is being built, before the
            // component's first frame.
            captions->captionOf = &CaptionOf;
            for (int i = 0; i < ClosedCaptions::kLines; ++i) {
                SceneObject& line = s.CreateObject("Line" + std::to_string(i), &captions->GetTransform());
                captions->lines.emplace_back(&line.AddComponent<CanvasGroup>());
                // Must be the line's first child, since Shown reads the text from GetChild(0).
                s.CreateObject("Text", &line.GetTransform()).AddComponent<Text>();
            }
        });
    }

    /// A looping clip named `name` playing at `volume` from `at` (3D), or everywhere at once (nullopt).
    AudioSource& Play(const char* name, float volume, std::optional<Vector3> at = std::nullopt) {
        SceneObject& object = scene->CreateObject(name);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(AudioClip::Create(name, 1, std::vector<float>(4800, 0.1f)));
        // Looping keeps the short clip sounding for as long as a test steps.
        source.SetLoop(true);
        source.SetVolume(volume);
        if (at) {
            object.GetTransform().SetPosition(*at);
            source.SetSpatialBlend(1.0f);
            // The tests place sources 5 units away, inside this distance, so a placed sound is
            // heard at its full volume.
            source.SetMinDistance(10.0f);
        }
        source.Play();
        return source;
    }
    /// Line `slot` (0 nearest the band): its text and opacity.
    std::string Shown(int slot) const {
        return captions->lines[slot]->GetTransform().GetChild(0)->GetObject().GetComponent<Text>()->GetText();
    }
    float Alpha(int slot) const { return captions->lines[slot]->Alpha(); }

    Scene* scene = nullptr;
    Transform* ears = nullptr;
    ClosedCaptions* captions = nullptr;
    std::vector<Caption> traced;
};
} // namespace

TEST(ClosedCaptionsMarks, TheSideOfTheSoundIsMarkedAndAheadOrNowhereIsNot) {
    struct Case {
        std::optional<float> direction;
        const char* shown;
    };
    // The cases sit close to the borders: -45 still counts as ahead while 46 is to the right, and
    // -100 is to the left while -136 is behind. The sign does not matter behind, and no direction
    // looks the same as ahead.
    const Case cases[] = {
        {std::nullopt, "[wings]"},
        {0.0f, "[wings]"},
        {-45.0f, "[wings]"},
        {90.0f, "[wings] \u25B6"},
        {46.0f, "[wings] \u25B6"},
        {-100.0f, "\u25C0 [wings]"},
        {180.0f, "\u25BC [wings] \u25BC"},
        {-136.0f, "\u25BC [wings] \u25BC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClosedCaptions::Marked("[wings]", c.direction), c.shown) << c.direction.value_or(999.0f);
}

TEST_F(Captions, OffByDefaultNothingShowsAndNothingIsTraced) {
    // The fixture has switched captions on, so the default value is put back before any sound
    // plays.
    PlayerSettings::Of(engine).Set(PlayerSettings::Value::Captions,
                                   PlayerSettings::Default(PlayerSettings::Value::Captions));
    Play("Whisper", 1.0f, Vector3(-5.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_TRUE(traced.empty());
    for (int slot = 0; slot < ClosedCaptions::kLines; ++slot)
        EXPECT_EQ(Alpha(slot), 0.0f);
}

TEST_F(Captions, TheMarkerFollowsTheCameraAsItTurns) {
    Play("Whisper", 1.0f, Vector3(-5.0f, 0.0f, 0.0f));
    Step(2);
    EXPECT_EQ(Shown(0), "\u25C0 [whispering]");
    EXPECT_GT(Alpha(0), 0.9f);
    // The sound lies towards -X, which is -90 while facing +Z. A yaw of 90 faces +X and puts it
    // behind; a yaw of -90 faces it.
    ears->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    Step(2);
    EXPECT_EQ(Shown(0), "\u25BC [whispering] \u25BC") << "facing +X the sound is behind";
    ears->SetEulerAngles(Vector3(0.0f, -90.0f, 0.0f));
    Step(2);
    EXPECT_EQ(Shown(0), "[whispering]") << "and now ahead";
    // Six frames were stepped, so a caption that stays the same adds no events.
    ASSERT_EQ(traced.size(), 3u) << "one event as it shows and one each turn";
    EXPECT_EQ(traced[0].direction, -90);
    // Directly behind may come out as 180 or -180, so the sign is dropped.
    EXPECT_EQ(std::abs(*traced[1].direction), 180);
    EXPECT_EQ(traced[2].direction, 0);
    EXPECT_EQ(traced[0].loudness, 1.0);
}

TEST_F(Captions, TheThreeLoudestShowLoudestOnTopAndClipsSharingACaptionShowOnce) {
    Play("Radio", 0.2f);
    Play("Step_1", 0.1f);
    Play("Whisper", 0.6f);
    Play("Step_2", 0.3f);
    // The loudest of all, but without a caption, so it must not use up a line. The rest rank as
    // Roar 0.9, Whisper 0.6, Step_2 0.3 and Radio 0.2; Step_1 shares the line of Step_2.
    Play("Click", 1.0f);
    Play("Roar", 0.9f);
    Step(2);
    EXPECT_EQ(Shown(2), "[a roar]");
    EXPECT_EQ(Shown(1), "[whispering]");
    EXPECT_EQ(Shown(0), "[footsteps]") << "the louder of the two steps";
    EXPECT_GT(Alpha(2), Alpha(0)) << "fades with its loudness";
    EXPECT_GT(Alpha(0), 0.0f);
    for (const Caption& c : traced) {
        EXPECT_NE(c.text, "[radio static]") << "fourth loudest";
        EXPECT_FALSE(c.direction.has_value()) << "sounds with no place have no direction";
    }
    EXPECT_EQ(traced.size(), 3u);
}

// A one-shot played with a caption of its own reads as that, whatever its clip's caption.
TEST_F(Captions, AOneShotsOwnCaptionStandsInForItsClips) {
    struct Case {
        const char* clip;
        std::string caption;
        const char* shown;
    };
    // An empty caption falls back to the clip's, a given one replaces it, and a given one also
    // shows for a clip that has none.
    const Case cases[] = {
        {"Step_1", "", "[footsteps]"},
        {"Step_1", "[footsteps, slow]", "[footsteps, slow]"},
        {"Click", "[a click]", "[a click]"},
    };
    AudioSource& source = scene->CreateObject("Source").AddComponent<AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " " + c.caption);
        source.PlayOneShot(AudioClip::Create(c.clip, 1, std::vector<float>(48000, 0.1f)), 1.0f, c.caption);
        Step(2);
        EXPECT_EQ(Shown(0), c.shown);
        source.Stop();
        StepSeconds(ClosedCaptions::kLinger + 0.1);
    }
}

TEST_F(Captions, ACaptionLingersFadingForASecondAfterItsSoundThenGoes) {
    AudioSource& step = Play("Step_1", 0.5f, Vector3(5.0f, 0.0f, 0.0f));
    Step(2);
    // Opacity while the sound still plays, kept because the fade is judged against it and not
    // against a fixed number.
    const float heard = Alpha(0);
    step.Stop();
    StepSeconds(0.5);
    EXPECT_EQ(Shown(0), "[footsteps] \u25B6");
    EXPECT_LT(Alpha(0), heard);
    EXPECT_GT(Alpha(0), 0.0f);
    // Brings the silence to 0.5 + 0.6 = 1.1 seconds, just past the end of the fade.
    StepSeconds(0.6);
    EXPECT_EQ(Alpha(0), 0.0f);
    // One event as the caption appears and one as it goes; the fading between them is not traced.
    // The last event keeps the direction of the stopped sound.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[1].loudness, 0.0) << "its going is traced";
    EXPECT_EQ(traced[1].direction, 90);
}
