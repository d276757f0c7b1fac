#pragma once

#include "platform/scene/Behaviour.h"

/// The intro's own flow: shows the logo for `logoTime` seconds, then hands over to the main menu,
/// or straight to the gameplay scene at `startLevel` when one was asked for on the command line.
class IntroHandler : public Behaviour {
public:
    float logoTime = 2.5f;
    /// 1..9 starts that level at once; 0 goes through the main menu.
    int startLevel = 0;

    void Start() override;
};
