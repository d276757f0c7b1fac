#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <memory>

class AudioClip;

/// The named clips the game plays from code. The first live registry is the one in use.
class AudioClipSources : public Behaviour {
public:
    using Clip = std::shared_ptr<AudioClip>;
    /// Each field has its row in the scenes' clip table, which fills it with the clip of its name.
    Clip MainMenu_1, MainMenu_2, UIClick, LevelComplete, WindAmbience, NightAmbience, Whistle, Whisper, WhisperStop,
        BirdFlying, DrinkWater, RadioNotWorking, RadioWorking, BoneFire, DecorShowUp, DecorFlee, DecorSwing,
        WickmawAwake, WickmawShot;

    /// The registry in use, or nullptr.
    static AudioClipSources* Instance() { return s_instance.Get(); }

    void Awake() override;

private:
    static inline Ref<AudioClipSources> s_instance;
};
