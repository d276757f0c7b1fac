#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;

/// The placeholder menu's way into the game: its button (or the submit action, Return) starts the furthest
/// unlocked level straight in the gameplay scene, with the flags of a fresh start.
class MenuQuickPlay : public Behaviour {
public:
    Ref<Button> playButton;

    void Start() override;
    void Update() override;

    static void Play();
};
