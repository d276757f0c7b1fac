/*
 * Keeps named values until released and replays them into each frame. Hold checks names, so
 * Contribute can treat whatever is neither axis nor button as a key.
 */
#include "platform/input/ScriptedInput.h"

namespace {
bool IsAxis(const std::string& name) {
    return name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y" ||
           name == "Scroll";
}
bool IsButton(const std::string& name) { return name == "Jump" || name == "Fire1"; }
} // namespace

bool ScriptedInput::Hold(const std::string& name, float value) {
    // "None" is refused too, since its lookup gives KeyCode::None.
    if (KeyFromName(name) == KeyCode::None && !IsAxis(name) && !IsButton(name)) return false;
    m_held[name] = value;
    return true;
}

void ScriptedInput::Release(const std::string& name) { m_held.erase(name); }

void ScriptedInput::Contribute(InputFrame& frame) {
    for (const auto& [name, value] : m_held) {
        if (IsAxis(name)) {
            frame.AddAxis(name, value);
        } else if (IsButton(name)) {
            if (value != 0.0f) frame.buttons.insert(name);
        } else {
            // SetKey only ever adds presses, so a value of 0 does not release a key held by
            // another source.
            frame.SetKey(KeyFromName(name), value != 0.0f);
        }
    }
    frame.touchCount += m_touches;
}
