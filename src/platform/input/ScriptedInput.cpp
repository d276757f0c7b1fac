/*
 * Lets a script hold controls by name and feeds them into each frame as if a device had reported
 * them. Hold checks the name once and stores it; Contribute replays every stored entry until
 * Release drops it, sorting the names by the same tests.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/PadAxis.h"
#include "platform/input/PadButton.h"

namespace {
constexpr std::string_view kPadPrefix = "Pad:";

bool IsAxis(const std::string& name) {
    return name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y" ||
           name == "Scroll";
}
bool IsButton(const std::string& name) { return name == "Jump" || name == "Fire1"; }

/// "Pad:South" and "Pad:LeftY" name the pad's buttons and axes; anything else is not the pad's.
std::string_view PadPart(const std::string& name) {
    // The view points into `name`, so it must not outlive that string. "Pad:" alone gives an empty
    // part, which is refused.
    return std::string_view(name).starts_with(kPadPrefix) ? std::string_view(name).substr(kPadPrefix.size())
                                                          : std::string_view();
}
bool IsPadControl(const std::string& name) {
    std::string_view part = PadPart(name);
    return !part.empty() && (PadButtonFromName(part) || PadAxisFromName(part));
}
} // namespace

bool ScriptedInput::Hold(const std::string& name, float value) {
    // KeyCode::None marks an unknown key, so holding "None" is refused too.
    if (KeyFromName(name) == KeyCode::None && !IsAxis(name) && !IsButton(name) && !IsPadControl(name))
        return false;
    m_held[name] = value;
    return true;
}

void ScriptedInput::Release(const std::string& name) { m_held.erase(name); }

void ScriptedInput::Contribute(InputFrame& frame) {
    for (const auto& [name, value] : m_held) {
        if (IsAxis(name)) {
            frame.AddAxis(name, value);
        } else if (IsButton(name)) {
            // Being in the set means held, so a value of zero must not be inserted.
            if (value != 0.0f) frame.buttons.insert(name);
        } else if (std::optional<PadButton> button = PadButtonFromName(PadPart(name))) {
            // SetPad only ever adds a press; a zero here does not release what another source
            // holds.
            frame.SetPad(*button, value != 0.0f);
        } else if (std::optional<PadAxis> axis = PadAxisFromName(PadPart(name))) {
            frame.padAxes[static_cast<size_t>(*axis)] += value;
        } else {
            // Hold let no other names in, so what remains is a key.
            frame.SetKey(KeyFromName(name), value != 0.0f);
        }
    }
    frame.touchCount += m_touches;
}
