#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

class GameData;
class Light;
struct PostEffectSettings;

/// Follows the player's effect settings at level start: the cameras' post effect (bloom, colour
/// look-up table) and the shadows of the environment lights.
class GameplayPostEffects : public Behaviour {
public:
    /// The post-effect pass of each gameplay camera. Not owned: the renderer's PostEffects(), which
    /// outlives every scene. Null entries are skipped.
    std::vector<PostEffectSettings*> postCams;
    /// Lights whose shadows follow the shadows setting.
    std::vector<Ref<Light>> envLights;

    /// With any effect wanted: every pass on, bloom and look-up table as set, bloom tuned for the time of
    /// day; with none: every pass off (its other values left alone). Then hard shadows or none.
    void Apply(const GameData& GData, bool isDayLight);
};
