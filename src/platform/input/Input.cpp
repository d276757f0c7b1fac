#include "platform/input/Input.h"

#include <algorithm>

namespace {
// Keys that drive the movement axes and the "Jump" button.
struct AxisKeys {
    const char* axis;
    KeyCode negative, positive, negativeAlt, positiveAlt;
};
constexpr AxisKeys kAxisKeys[] = {
    {"Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow},
    {"Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow},
};
bool IsLookAxis(const std::string& name) { return name == "Mouse X" || name == "Mouse Y"; }
} // namespace

float Input::GetAxis(const std::string& name) const {
    auto it = m_current.axes.find(name);
    float value = it == m_current.axes.end() ? 0.0f : it->second;
    return IsLookAxis(name) ? value : std::clamp(value, -1.0f, 1.0f);
}

bool Input::ButtonIn(const InputFrame& frame, const std::string& name) {
    if (name == "Jump" && frame.keys[static_cast<size_t>(KeyCode::Space)]) return true;
    if (name == "Fire1" && frame.keys[static_cast<size_t>(KeyCode::Mouse0)]) return true;
    return frame.buttons.count(name) > 0;
}

bool Input::GetButton(const std::string& name) const { return ButtonIn(m_current, name); }
bool Input::GetButtonDown(const std::string& name) const {
    return ButtonIn(m_current, name) && !ButtonIn(m_previous, name);
}
bool Input::GetButtonUp(const std::string& name) const {
    return !ButtonIn(m_current, name) && ButtonIn(m_previous, name);
}

KeyCode Input::MouseKey(int button) {
    switch (button) {
    case 0: return KeyCode::Mouse0;
    case 1: return KeyCode::Mouse1;
    case 2: return KeyCode::Mouse2;
    default: return KeyCode::None;
    }
}

void Input::AddSource(InputSource* source) {
    if (source && std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(m_sources, source); }

void Input::Sample() {
    m_previous = m_current;
    m_current = InputFrame{};
    for (InputSource* source : m_sources) source->Contribute(m_current);
    m_current.keys[Index(KeyCode::None)] = false;
    for (const auto& k : kAxisKeys) {
        float v = 0.0f;
        if (m_current.keys[Index(k.positive)] || m_current.keys[Index(k.positiveAlt)]) v += 1.0f;
        if (m_current.keys[Index(k.negative)] || m_current.keys[Index(k.negativeAlt)]) v -= 1.0f;
        if (v != 0.0f) m_current.AddAxis(k.axis, v);
    }
}
