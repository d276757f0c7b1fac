/*
 * Checks how a level's look is applied. Applying day or night copies one of two authored sets of
 * light, sky, fog and ambient values into the renderer's settings, and camera post effects and
 * light shadows follow the player's options and the time of day. The fixture builds a small scene,
 * fills in both sets and applies one; the tests then read the renderer's settings back. Those
 * settings are reached through the engine and not through the scene, so a value from an earlier
 * level would show if a switch failed to overwrite it.
 */
#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/EnvironmentHandler.h"
#include "level/GameplayPostEffects.h"
#include "level/LevelsManager.h"
#include "platform/render/Light.h"
#include "platform/render/PostEffectSettings.h"
#include "platform/render/Renderer.h"

namespace {
class Environment : public EngineFixture {
protected:
    RenderSettings& Settings() { return engine.Subsystems().Get<Renderer>().Settings(); }

    // A day sun and a night moon, each with its own authored look.
    void Build(bool day) {
        // Every call loads the scene anew and points sun, moon and handler at the new objects, so
        // a pointer copied before a second Build must not be used after it.
        LoadAndStep("GamePlay", [this](Scene& s) {
            sun = &s.CreateObject("Sun").AddComponent<Light>(LightType::Directional);
            moon = &s.CreateObject("Moon").AddComponent<Light>(LightType::Directional);
            handler = &s.CreateObject("EnvironmentHandler").AddComponent<EnvironmentHandler>();
            LightData& d = handler->dayLight;
            d.DirLight = sun;
            d.UseFog = true;
            // The two looks differ in this flag on purpose: without a gradient the ambient light
            // is expected in Skybox mode, with one in Trilight mode using the three colours set
            // for the night.
            d.UseGradient = false;
            d.Skybox = ProceduralSky::Day();
            d.FogColor = {0.8f, 0.7f, 0.6f, 1};
            d.FogDensity = 0.004f;
            LightData& n = handler->nightLight;
            n.DirLight = moon;
            n.UseFog = true;
            n.UseGradient = true;
            n.Skybox = ProceduralSky::Night();
            n.FogColor = {0.02f, 0.03f, 0.08f, 1};
            n.FogDensity = 0.03f;
            n.SkyColor = {0.1f, 0.12f, 0.2f, 1};
            n.EquatorColor = {0.06f, 0.07f, 0.1f, 1};
            n.GroundColor = {0.03f, 0.03f, 0.04f, 1};
        });
        // Applied after the load has stepped, so the requested time of day is the last thing
        // written to the settings.
        handler->Apply(day);
    }

    Light* sun = nullptr;
    Light* moon = nullptr;
    EnvironmentHandler* handler = nullptr;
};

// Exact comparison is enough because the colours are expected to arrive unchanged. Alpha is
// ignored: {0.8, 0.7, 0.6, 1} equals {0.8, 0.7, 0.6, 0} here.
bool Same(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
} // namespace

TEST_F(Environment, NightAfterDaySwitchesLightSkyFogAndAmbient) {
    Build(true);
    EXPECT_TRUE(sun->GetObject().ActiveSelf());
    EXPECT_FALSE(moon->GetObject().ActiveSelf());
    EXPECT_EQ(Settings().ambientMode, AmbientMode::Skybox) << "day ambient comes from the sky";
    EXPECT_FALSE(Settings().skybox.night);

    // The next level is a night level: the scene is loaded again and switched to night.
    Build(false);
    RenderSettings& rs = Settings();
    EXPECT_FALSE(sun->GetObject().ActiveSelf());
    EXPECT_TRUE(moon->GetObject().ActiveSelf());
    EXPECT_TRUE(rs.skybox.night);
    EXPECT_EQ(rs.sun.Get(), moon);
    EXPECT_TRUE(rs.fog);
    EXPECT_TRUE(Same(rs.fogColor, handler->nightLight.FogColor));
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.03f);
    EXPECT_EQ(rs.ambientMode, AmbientMode::Trilight);
    EXPECT_TRUE(Same(rs.ambientSkyColor, handler->nightLight.SkyColor));
    EXPECT_TRUE(Same(rs.ambientEquatorColor, handler->nightLight.EquatorColor));
    EXPECT_TRUE(Same(rs.ambientGroundColor, handler->nightLight.GroundColor));
}

// The level set-up switches to its row's time of day within the first frame.
TEST_F(Environment, TheLevelSetUpSwitchesToTheLevelsTimeOfDay) {
    // Must be set before the scene loads, because the set-up reads the selected level during the
    // first step. The assertions below expect level 5 to be a night level.
    engine.Assets().Get<GameData>().SelectedLevel = 5;
    LoadAndStep("GamePlay", [this](Scene& s) {
        handler = &s.CreateObject("EnvironmentHandler").AddComponent<EnvironmentHandler>();
        moon = &s.CreateObject("Moon").AddComponent<Light>();
        handler->nightLight.DirLight = moon;
        handler->nightLight.Skybox = ProceduralSky::Night();
        s.CreateObject("LevelsManager").AddComponent<LevelsManager>().environment = handler;
    });
    EXPECT_TRUE(Settings().skybox.night);
    EXPECT_TRUE(moon->GetObject().ActiveSelf());
}

TEST_F(Environment, MissingLightsChangeOnlyTheRenderSettings) {
    LoadAndStep("GamePlay", [this](Scene& s) {
        handler = &s.CreateObject("EnvironmentHandler").AddComponent<EnvironmentHandler>();
        handler->dayLight.UseFog = true;
    });
    // Neither look has a DirLight here, so Apply has to cope with null: fog is still switched on
    // and the renderer's sun stays empty.
    handler->Apply(true);
    EXPECT_TRUE(Settings().fog);
    EXPECT_EQ(Settings().sun.Get(), nullptr);
}

namespace {
// One row of the table: the first four flags go into Apply, everything after them is the state
// expected afterwards.
struct PostCase {
    const char* name;
    bool image, bloom, shadows, day;
    bool enabled, bloomOn, lutOn;
    float attenuation, threshold;
    LightShadows lightShadows;
};
} // namespace

TEST_F(Environment, PostEffectsFollowTheSettingsAndTheTimeOfDay) {
    // With neither effect wanted, enabled turns false and the rest keeps its starting values, 0.5
    // and 0.6. Otherwise day gives 0.8 and 0.8, night 0.0 and 0.4, even in the look-up only row
    // where bloom itself is off.
    const PostCase cases[] = {
        {"nothing wanted, day", false, false, false, true, false, true, true, 0.5f, 0.6f, LightShadows::None},
        {"nothing wanted, night", false, false, true, false, false, true, true, 0.5f, 0.6f,
         LightShadows::Hard},
        {"bloom by day", false, true, false, true, true, true, false, 0.8f, 0.8f, LightShadows::None},
        {"bloom by night", false, true, false, false, true, true, false, 0.0f, 0.4f, LightShadows::None},
        {"look-up only, night", true, false, true, false, true, false, true, 0.0f, 0.4f, LightShadows::Hard},
        {"both by day", true, true, true, true, true, true, true, 0.8f, 0.8f, LightShadows::Hard},
    };
    GameplayPostEffects* effects = nullptr;
    Light *a = nullptr, *b = nullptr;
    LoadAndStep("GamePlay", [&](Scene& s) {
        effects = &s.CreateObject("GameplayPostEffects").AddComponent<GameplayPostEffects>();
        a = &s.CreateObject("Sun").AddComponent<Light>();
        b = &s.CreateObject("Lamp").AddComponent<Light>(LightType::Point);
    });
    for (const PostCase& c : cases) {
        // Each pass starts from values that show what was left alone.
        PostEffectSettings first, second;
        first.bloom = second.bloom = true;
        first.colorGrading = second.colorGrading = true;
        // 0.5 and 0.6 match neither the day pair nor the night pair, so a value that was not
        // written is told apart from one that was.
        first.bloomDepthAttenuation = second.bloomDepthAttenuation = 0.5f;
        first.bloomThreshold = second.bloomThreshold = 0.6f;
        // The null in the middle of both lists proves that an empty entry is passed over and does
        // not end the loop before the last one.
        effects->postCams = {&first, nullptr, &second};
        effects->envLights = {a, nullptr, b};
        // Shadows start as the opposite of what the row expects, so Apply has to change them in
        // every row for the test to pass.
        a->SetShadows(c.lightShadows == LightShadows::Hard ? LightShadows::None : LightShadows::Hard);
        b->SetShadows(a->Shadows());
        GameData data;
        data.ImageEffects = c.image;
        data.BloomEffects = c.bloom;
        data.UseShadows = c.shadows;
        effects->Apply(data, c.day);
        for (PostEffectSettings* post : {&first, &second}) {
            EXPECT_EQ(post->enabled, c.enabled) << c.name;
            EXPECT_EQ(post->bloom, c.bloomOn) << c.name;
            EXPECT_EQ(post->colorGrading, c.lutOn) << c.name;
            EXPECT_FLOAT_EQ(post->bloomDepthAttenuation, c.attenuation) << c.name;
            EXPECT_FLOAT_EQ(post->bloomThreshold, c.threshold) << c.name;
        }
        EXPECT_EQ(a->Shadows(), c.lightShadows) << c.name;
        EXPECT_EQ(b->Shadows(), c.lightShadows) << c.name;
    }
}
