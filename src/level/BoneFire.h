#pragma once

#include "level/StoryRoles.h"
#include "level/StoryServices.h"
#include "platform/scene/Ref.h"
#include "player/Interaction.h"

#include <vector>

class LevelEnds;
class AudioSource;
class Light;
class ParticleSystem;
class SceneObject;

/// The camp's bonfire: cold, or waiting for the hunted bird (with the bird in hand it lights up, roasts it
/// and ends the level), or with only its smoke rising, as its part in the level says.
class BoneFire : public Interaction {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// The bird roasting on the fire; inactive until the bird is cooked. Authored.
    Ref<SceneObject> deadBird;
    /// The fire's light; its object stays inactive until the fire is lit. Authored.
    Ref<Light> lightObj;
    /// The fire's effects, played in this order when it is lit; the second is the embers, the third the
    /// smoke. Authored.
    std::vector<Ref<ParticleSystem>> particles;
    /// Its part in the level being played; set when the scene is built.
    FireRole role = FireRole::Cold;

    /// Interactable (with the fire's hint) while it waits for the bird; smoke and embers only when smoking.
    void Start() override;
    /// With the dead bird in hand: the fire lit, the bird on it, the hand emptied, the hint retired,
    /// the line "Once I eat it, I'll take a break." and the level-complete panel in 7 s. Otherwise nothing.
    void OnInteract() override;
    const char* PromptText() const override { return "Cook"; }

    static constexpr int kEmbersIndex = 1;
    static constexpr int kSmokeIndex = 2;
    static constexpr float kVolume = 0.35f;
    static constexpr float kPanelDelay = 7.0f;

private:
    void StartFire(bool justSmoke);

    /// This object's own source, taken when the fire is lit.
    Ref<AudioSource> source;
};
