/*
 * Merges the registered sources into one frame per Sample call and keeps the frame before it for
 * edge tests. The last device used is worked out from those two frames.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace {
// A stick or trigger counts as used past this share of its travel, so drift does not.
constexpr float kPadAxisUsed = 0.5f;
} // namespace

// A source listed twice would add its axes and motion twice.
void Input::AddSource(InputSource* source) {
    if (source && std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(m_sources, source); }

void Input::Sample() {
    m_previous = std::move(m_current);
    // Sources add to the frame, so it has to start empty.
    m_current = InputFrame{};
    for (InputSource* source : m_sources) source->Contribute(m_current);
    // None also stands for unknown names, so it must not read as a pressed key.
    m_current.keys[static_cast<size_t>(KeyCode::None)] = false;
    if (InputDevice used = DeviceUsed(); used != InputDevice::None) m_lastDevice = used;
}

// Touch wins over pad, and pad over keyboard. Buttons and keys count only when newly pressed, so
// holding one does not keep claiming the device.
InputDevice Input::DeviceUsed() const {
    if (m_current.touchesBegan > 0 || m_current.touchCount > 0) return InputDevice::Touch;
    for (size_t i = 0; i < m_current.padButtons.size(); ++i)
        if (m_current.padButtons[i] && !m_previous.padButtons[i]) return InputDevice::Gamepad;
    for (float axis : m_current.padAxes)
        if (std::fabs(axis) > kPadAxisUsed) return InputDevice::Gamepad;
    for (size_t i = 0; i < m_current.keys.size(); ++i)
        if (m_current.keys[i] && !m_previous.keys[i]) return InputDevice::KeyboardMouse;
    if (m_current.mouseMotion.x != 0.0f || m_current.mouseMotion.y != 0.0f) return InputDevice::KeyboardMouse;
    return InputDevice::None;
}
