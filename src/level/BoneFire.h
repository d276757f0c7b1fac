#pragma once

#include "platform/scene/Ref.h"
#include "player/Interaction.h"

#include <vector>

class AudioSource;
class Light;
class ParticleSystem;
class SceneObject;

/// The camp's bonfire: cold in levels 1 to 3; in level 4 it waits for the hunted bird and, with the bird
/// in hand, lights up, roasts it and ends the level; from level 5 on only its smoke rises.
class BoneFire : public Interaction {
public:
    /// The bird roasting on the fire; inactive until the bird is cooked. Authored.
    Ref<SceneObject> deadBird;
    /// The fire's light; its object stays inactive until the fire is lit. Authored.
    Ref<Light> lightObj;
    /// The fire's effects, played in this order when it is lit; the third is the smoke. Authored.
    std::vector<Ref<ParticleSystem>> particles;

    /// Interactable (with the fire's hint) in level 4; smoke only above level 4.
    void Start() override;
    /// With the dead bird in hand: the fire lit, the bird on it, the hand emptied, the hint retired,
    /// the line "Once I eat it, I'll take a break." and the level-complete panel in 7 s. Otherwise nothing.
    void OnInteract() override;
    const char* PromptText() const override { return "Cook"; }

    static constexpr int kLevel = 4;
    static constexpr int kSmokeIndex = 2;
    static constexpr float kVolume = 0.35f;
    static constexpr float kPanelDelay = 7.0f;

private:
    void StartFire(bool justSmoke);

    /// This object's own source, taken when the fire is lit.
    Ref<AudioSource> source;
};
