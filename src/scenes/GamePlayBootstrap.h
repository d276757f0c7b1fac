#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameplayPostEffects;

/// The gameplay scene's level start until the level manager takes it over: the level's ambience, the post
/// effects for the player's settings, the fade in from black, and the `level` trace event.
class GamePlayBootstrap : public Behaviour {
public:
    Ref<GameplayPostEffects> postEffects;

    void Start() override;
};
