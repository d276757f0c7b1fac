#pragma once

#include "platform/input/InputFrame.h"

#include <array>

/// Keyboard, mouse and game controller state, fed by the window's event pump with device-neutral
/// calls, contributing to the input layer once per frame.
/// Mouse look: "Mouse X" / "Mouse Y" are the frame's mouse motion in pixels x kMouseAxisScale
/// (10 pixels of motion read as 1), plus the right stick at kStickLookRate per second.
class DesktopInput final : public InputSource {
public:
    static constexpr float kMouseAxisScale = 0.1f;
    /// Look units per second with the right stick fully over.
    static constexpr float kStickLookRate = 12.0f;
    /// Stick values below this are read as zero.
    static constexpr float kStickDeadZone = 0.2f;

    enum class Stick { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
    /// Controller buttons the game reads (a common pad layout).
    enum class PadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back, LeftStick, Count };

    void KeyChanged(KeyCode key, bool down);
    /// Relative mouse motion in pixels; y grows downward, as windows report it.
    void MouseMoved(float dx, float dy);
    void PadAxisChanged(Stick axis, float value);
    void PadButtonChanged(PadButton button, bool down);
    /// Everything released (focus lost, controller removed).
    void ReleaseAll();
    /// Seconds the coming frame lasts, for the stick's look rate.
    void SetFrameTime(float seconds) { m_frameTime = seconds; }

    void Contribute(InputFrame& frame) override;

private:
    static float DeadZone(float v);

    std::array<bool, kKeyCodeCount> m_keys{};
    std::array<float, static_cast<size_t>(Stick::Count)> m_sticks{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> m_pad{};
    float m_mouseDx = 0.0f;
    float m_mouseDy = 0.0f;
    float m_frameTime = 1.0f / 60.0f;
};
