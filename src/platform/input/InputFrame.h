#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/PadAxis.h"
#include "platform/input/PadButton.h"
#include "platform/math/Vector2.h"

#include <array>
#include <map>
#include <set>
#include <string>

/// What the input sources report for one frame, merged: raw device state, no meaning attached.
struct InputFrame {
    std::array<bool, kKeyCodeCount> keys{};
    std::array<bool, kPadButtonCount> padButtons{};
    /// As the pad reports them (see PadAxis); sources add to them.
    std::array<float, kPadAxisCount> padAxes{};
    /// Relative mouse motion this frame, pixels; y grows downward.
    Vector2 mouseMotion;
    /// Mouse wheel steps this frame, positive turned away from the player.
    float mouseWheel = 0.0f;
    /// Named axes ("Horizontal", "Mouse X") and buttons ("Jump") as scripts hold them; sources add to the
    /// axes.
    std::map<std::string, float> axes;
    std::set<std::string> buttons;
    /// On-screen controls: buttons held by name, the move stick (-1..1 each way, y up) and the look pad's
    /// drag this frame (pixels, y grows downward).
    std::set<std::string> touchButtons;
    Vector2 touchStick;
    Vector2 touchLook;
    int touchCount = 0;
    /// Fingers that came down this frame anywhere on the screen, on a control or not.
    int touchesBegan = 0;

    bool Key(KeyCode key) const { return keys[static_cast<size_t>(key)]; }
    bool Pad(PadButton button) const { return padButtons[static_cast<size_t>(button)]; }
    float Pad(PadAxis axis) const { return padAxes[static_cast<size_t>(axis)]; }
    /// 0 for an axis nobody holds.
    float Axis(const std::string& name) const {
        auto it = axes.find(name);
        return it == axes.end() ? 0.0f : it->second;
    }
    bool Button(const std::string& name) const { return buttons.count(name) > 0; }
    bool TouchButton(const std::string& name) const { return touchButtons.count(name) > 0; }

    void SetKey(KeyCode key, bool down) {
        keys[static_cast<size_t>(key)] = keys[static_cast<size_t>(key)] || down;
    }
    void SetPad(PadButton button, bool down) {
        padButtons[static_cast<size_t>(button)] = padButtons[static_cast<size_t>(button)] || down;
    }
    void AddAxis(const std::string& name, float value) { axes[name] += value; }
};

/// A device or a script feeding the input layer.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Adds this source's state to `frame`; called once per frame before behaviours run.
    virtual void Contribute(InputFrame& frame) = 0;
};
