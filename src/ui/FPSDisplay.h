#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <string>

/// Frame time, frames per second and the screen's refresh rate in the top-left corner, smoothed over
/// unscaled frame times so it keeps counting while the game is paused.
class FPSDisplay final : public Behaviour {
public:
    Color fpsColor = Color(0, 1, 0, 1);
    /// Multiplies the strip height to give the font size.
    int fontSize = 1;

    void Update() override;
    void OnGui(ImmediateGui& gui) override;

    /// Smoothed frame time in seconds.
    float DeltaTime() const { return deltaTime; }
    /// "16.7 ms (60 fps), RefreshRate 60" for a frame time in seconds and a rate in hertz.
    static std::string Label(float deltaTime, int refreshRate);

private:
    float deltaTime = 0.0f;
};
