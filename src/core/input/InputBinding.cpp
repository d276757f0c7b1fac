/*
 * Turns one control into and out of its settings text, its player-facing label and its reading in
 * a frame. Parse strips the sign and the Shift prefix and hands the rest to ParseControl, and Text
 * writes the parts back in the same order. Value takes the raw number from Reading and applies the
 * sign last. The device decides whether `code` or `name` carries the control, so parsing, writing
 * and reading have to agree on each device.
 */
#include "core/input/InputBinding.h"

#include "platform/input/InputFrame.h"
#include "platform/input/PadStyle.h"

#include <array>
#include <cmath>

namespace {
constexpr std::string_view kShiftPrefix = "Shift+";

/// Stick values below this are read as zero (triggers have none).
constexpr float kStickDeadZone = 0.2f;
/// Look units per pixel of mouse motion or look-pad drag.
constexpr float kLookUnitsPerPixel = 0.1f;

std::string_view Trimmed(std::string_view text) {
    const char* kSpace = " \t";
    size_t first = text.find_first_not_of(kSpace);
    // Blank text has to leave here: substr throws when given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

/// "X" is 0, "Y" is 1, after `prefix` ("Stick" in "StickX").
std::optional<int> XOrY(std::string_view text, std::string_view prefix) {
    // An empty prefix matches any text, so the mouse's bare "X" and "Y" go through here too.
    if (!text.starts_with(prefix)) return std::nullopt;
    std::string_view rest = text.substr(prefix.size());
    if (rest == "X") return 0;
    if (rest == "Y") return 1;
    return std::nullopt;
}

float DeadZone(float v) {
    if (std::fabs(v) < kStickDeadZone) return 0.0f;
    // Rescale so the stick still reaches 1 at the edge.
    return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

float Component(const Vector2& v, int code) {
    return code == 0 ? v.x : v.y;
}

// The sign and Shift flags keep their defaults here; Parse sets them afterwards.
std::optional<InputBinding> Make(InputBinding::Device device, int code, std::string name = {}) {
    InputBinding b;
    b.device = device;
    b.code = code;
    b.name = std::move(name);
    return b;
}

std::optional<InputBinding> ParseControl(std::string_view text) {
    using Device = InputBinding::Device;
    size_t colon = text.find(':');
    // Text without a colon can only be a key or mouse button name.
    if (colon == std::string_view::npos) {
        KeyCode key = KeyFromName(text);
        if (key == KeyCode::None) return std::nullopt;
        return Make(Device::Key, static_cast<int>(key));
    }
    std::string_view device = text.substr(0, colon);
    std::string_view what = text.substr(colon + 1);
    // Without this, "Touch:" or "Button:" would give a binding with an empty name.
    if (what.empty()) return std::nullopt;
    if (device == "Pad") {
        if (auto button = PadButtonFromName(what)) return Make(Device::PadButton, static_cast<int>(*button));
        if (auto axis = PadAxisFromName(what)) return Make(Device::PadAxis, static_cast<int>(*axis));
    } else if (device == "Mouse") {
        if (auto xy = XOrY(what, "")) return Make(Device::Mouse, *xy);
        if (what == "Wheel") return Make(Device::MouseWheel, 0);
    } else if (device == "Touch") {
        // Stick and look names are tried before the button fallback, so an on-screen button called
        // "StickX" cannot be bound by that name.
        if (auto xy = XOrY(what, "Stick")) return Make(Device::TouchStick, *xy);
        if (auto xy = XOrY(what, "Look")) return Make(Device::TouchLook, *xy);
        return Make(Device::TouchButton, 0, std::string(what));
    } else if (device == "Button") {
        return Make(Device::Button, 0, std::string(what));
    } else if (device == "Axis") {
        return Make(Device::Axis, 0, std::string(what));
    }
    // Reached by an unknown device, and by a pad or mouse control whose name matches nothing.
    return std::nullopt;
}
} // namespace

std::optional<InputBinding> InputBinding::Parse(std::string_view text) {
    text = Trimmed(text);
    // The sign comes off before the Shift prefix, so "-Shift+Tab" is read as both, while in
    // "Shift+-Tab" the '-' stays in the key name.
    bool inverted = !text.empty() && text.front() == '-';
    if (inverted) text.remove_prefix(1);
    const bool withShift = text.starts_with(kShiftPrefix);
    if (withShift) text.remove_prefix(kShiftPrefix.size());
    std::optional<InputBinding> binding = ParseControl(text);
    // Reading checks Shift only for keys, so "Shift+Pad:West" is refused instead of losing its
    // Shift.
    if (binding && withShift && binding->device != Device::Key) return std::nullopt;
    if (binding) {
        binding->inverted = inverted;
        binding->withShift = withShift;
    }
    return binding;
}

std::string InputBinding::Text() const {
    std::string text = inverted ? "-" : "";
    const char* xy = code == 0 ? "X" : "Y";
    switch (device) {
    case Device::Key: return text + (withShift ? std::string(kShiftPrefix) : "") + std::string(KeyName(static_cast<KeyCode>(code)));
    case Device::PadButton: return text + "Pad:" + std::string(PadButtonName(static_cast<PadButton>(code)));
    case Device::PadAxis: return text + "Pad:" + std::string(PadAxisName(static_cast<PadAxis>(code)));
    case Device::Mouse: return text + "Mouse:" + xy;
    case Device::MouseWheel: return text + "Mouse:Wheel";
    case Device::TouchButton: return text + "Touch:" + name;
    case Device::TouchStick: return text + "Touch:Stick" + xy;
    case Device::TouchLook: return text + "Touch:Look" + xy;
    case Device::Button: return text + "Button:" + name;
    case Device::Axis: return text + "Axis:" + name;
    }
    return text;
}

// An inverted stick at -0.7 reads -0.625 after the dead zone and 0.625 here, which Held accepts;
// an inverted key reads -1 when down, which Held does not.
float InputBinding::Value(const InputFrame& frame) const {
    float v = Reading(frame);
    return inverted ? -v : v;
}

float InputBinding::Reading(const InputFrame& frame) const {
    switch (device) {
    case Device::Key: {
        const bool shift = frame.Key(KeyCode::LeftShift) || frame.Key(KeyCode::RightShift);
        // A key bound without Shift also reads 1 while Shift is down.
        return frame.Key(static_cast<KeyCode>(code)) && (!withShift || shift) ? 1.0f : 0.0f;
    }
    case Device::PadButton: return frame.Pad(static_cast<PadButton>(code)) ? 1.0f : 0.0f;
    case Device::PadAxis: {
        PadAxis axis = static_cast<PadAxis>(code);
        bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
        // A trigger pulled to 0.1 keeps that value, where a stick at 0.1 reads 0.
        return trigger ? frame.Pad(axis) : DeadZone(frame.Pad(axis));
    }
    case Device::Mouse: return Component(frame.mouseMotion, code) * kLookUnitsPerPixel;
    case Device::MouseWheel: return frame.mouseWheel;
    case Device::TouchButton: return frame.TouchButton(name) ? 1.0f : 0.0f;
    case Device::TouchStick: return Component(frame.touchStick, code);
    case Device::TouchLook: return Component(frame.touchLook, code) * kLookUnitsPerPixel;
    case Device::Button: return frame.Button(name) ? 1.0f : 0.0f;
    case Device::Axis: return frame.Axis(name);
    }
    return 0.0f;
}

bool InputBinding::IsDigital() const {
    return device == Device::Key || device == Device::PadButton || device == Device::TouchButton ||
           device == Device::Button;
}

// Written by exclusion: a new device counts as a position unless it is added here.
bool InputBinding::IsPosition() const {
    return device != Device::Mouse && device != Device::MouseWheel && device != Device::TouchLook &&
           device != Device::Axis;
}

std::string InputBinding::Shown(PadStyle style) const {
    const std::string sign = inverted ? "-" : "";
    switch (device) {
    // The sign is left out for keys and pad buttons, so "-A" is shown like "A"; pad axes and the
    // wheel keep it.
    case Device::Key: return (withShift ? "Shift+" : "") + KeyLabel(static_cast<KeyCode>(code));
    case Device::PadButton: return "Pad " + PadButtonLabel(static_cast<PadButton>(code), style);
    case Device::PadAxis: return sign + "Pad " + PadAxisLabel(static_cast<PadAxis>(code), style);
    case Device::MouseWheel: return sign + "Mouse wheel";
    default: return Text();
    }
}
