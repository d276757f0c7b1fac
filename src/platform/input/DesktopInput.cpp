#include "platform/input/DesktopInput.h"

#include <cmath>

namespace {
// Pad buttons to the keys and buttons they stand for: jump, interact, whistle, run.
struct PadBinding {
    DesktopInput::PadButton button;
    KeyCode key;
};
constexpr PadBinding kPadBindings[] = {
    {DesktopInput::PadButton::South, KeyCode::Space},      {DesktopInput::PadButton::West, KeyCode::F},
    {DesktopInput::PadButton::North, KeyCode::E},          {DesktopInput::PadButton::LeftStick, KeyCode::LeftShift},
    {DesktopInput::PadButton::LeftShoulder, KeyCode::LeftShift}, {DesktopInput::PadButton::Start, KeyCode::Escape},
    {DesktopInput::PadButton::East, KeyCode::Escape},
};
constexpr float kTriggerPressed = 0.5f;
} // namespace

void DesktopInput::KeyChanged(KeyCode key, bool down) { m_keys[static_cast<size_t>(key)] = down; }

void DesktopInput::MouseMoved(float dx, float dy) {
    m_mouseDx += dx;
    m_mouseDy += dy;
}

void DesktopInput::PadAxisChanged(Stick axis, float value) { m_sticks[static_cast<size_t>(axis)] = value; }

void DesktopInput::PadButtonChanged(PadButton button, bool down) { m_pad[static_cast<size_t>(button)] = down; }

void DesktopInput::ReleaseAll() {
    m_keys.fill(false);
    m_sticks.fill(0.0f);
    m_pad.fill(false);
    m_mouseDx = m_mouseDy = 0.0f;
}

float DesktopInput::DeadZone(float v) {
    if (std::fabs(v) < kStickDeadZone) return 0.0f;
    // Rescale so the stick still reaches 1 at the edge.
    return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

void DesktopInput::Contribute(InputFrame& frame) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (m_keys[static_cast<size_t>(i)]) frame.SetKey(static_cast<KeyCode>(i), true);
    for (const PadBinding& b : kPadBindings)
        if (m_pad[static_cast<size_t>(b.button)]) frame.SetKey(b.key, true);
    if (m_sticks[static_cast<size_t>(Stick::TriggerRight)] > kTriggerPressed) frame.SetKey(KeyCode::Mouse0, true);
    if (m_sticks[static_cast<size_t>(Stick::TriggerLeft)] > kTriggerPressed) frame.SetKey(KeyCode::Mouse1, true);

    auto stick = [this](Stick s) { return DeadZone(m_sticks[static_cast<size_t>(s)]); };
    // Stick y grows downward like the mouse; forward on the stick is +Vertical.
    if (float h = stick(Stick::LeftX); h != 0.0f) frame.AddAxis("Horizontal", h);
    if (float v = stick(Stick::LeftY); v != 0.0f) frame.AddAxis("Vertical", -v);
    float lookX = m_mouseDx * kMouseAxisScale + stick(Stick::RightX) * kStickLookRate * m_frameTime;
    float lookY = -m_mouseDy * kMouseAxisScale - stick(Stick::RightY) * kStickLookRate * m_frameTime;
    if (lookX != 0.0f) frame.AddAxis("Mouse X", lookX);
    if (lookY != 0.0f) frame.AddAxis("Mouse Y", lookY);
    m_mouseDx = m_mouseDy = 0.0f;
}
