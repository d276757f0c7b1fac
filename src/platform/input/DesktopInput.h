#pragma once

#include "platform/input/InputFrame.h"

#include <array>
#include <vector>

/// Keyboard, mouse and game controller state, fed by the window's event pump with device-neutral
/// calls, contributing to the input layer once per frame.
/// Key and button changes are queued and each control changes at most once per frame, so a press and
/// release between two frames still reads as held for one frame (and released in the next).
class DesktopInput final : public InputSource {
public:
    void KeyChanged(KeyCode key, bool down);
    /// Relative mouse motion in pixels; y grows downward, as windows report it.
    void MouseMoved(float dx, float dy);
    /// Wheel steps; positive turned away from the player.
    void WheelTurned(float steps);
    void PadAxisChanged(PadAxis axis, float value);
    void PadButtonChanged(PadButton button, bool down);
    /// Everything released at once, queued changes dropped (focus lost, controller removed).
    void ReleaseAll();

    void Contribute(InputFrame& frame) override;

private:
    /// A key, or kKeyCodeCount + a pad button.
    struct Edge {
        int control;
        bool down;
    };
    static constexpr int kControlCount = kKeyCodeCount + kPadButtonCount;

    void ApplyQueuedEdges();

    std::array<bool, kControlCount> m_held{};
    std::vector<Edge> m_edges;
    std::array<float, kPadAxisCount> m_padAxes{};
    Vector2 m_mouseMotion;
    float m_wheel = 0.0f;
};
