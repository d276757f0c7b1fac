#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

/// Starts the menu music once the menu's first frame is out: one of the two menu tracks, by chance.
class MainMenuMusic : public Behaviour {
public:
    void Start() override;

private:
    Routine PlayAfterFirstFrame();
};
