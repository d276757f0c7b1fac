/*
 * Pushes the player's effect settings and the time of day into the camera passes and the
 * environment lights, overwriting what an earlier call set there.
 */
#include "level/GameplayPostEffects.h"

#include "core/GameData.h"
#include "platform/render/Light.h"
#include "platform/render/PostEffectSettings.h"

namespace {
constexpr float kDayDepthAttenuation = 0.8f;
constexpr float kNightDepthAttenuation = 0.0f;
constexpr float kDayBloomThreshold = 0.8f;
// The lower night threshold lets dimmer parts of the picture bloom than by day.
constexpr float kNightBloomThreshold = 0.4f;
} // namespace

void GameplayPostEffects::Apply(const GameData& GData, bool isDayLight) {
    for (PostEffectSettings* post : postCams) {
        if (!post) continue;
        if (!GData.CanUsePostEffects()) {
            post->enabled = false;
            continue;
        }
        post->enabled = true;
        post->bloom = GData.BloomEffects;
        post->colorGrading = GData.ImageEffects;
        post->bloomDepthAttenuation = isDayLight ? kDayDepthAttenuation : kNightDepthAttenuation;
        post->bloomThreshold = isDayLight ? kDayBloomThreshold : kNightBloomThreshold;
    }
    // Runs even when the post effects are off, because shadows depend on their own setting.
    for (const Ref<Light>& ref : envLights)
        if (Light* light = ref.Get())
            light->SetShadows(GData.UseShadows ? LightShadows::Hard : LightShadows::None);
}
