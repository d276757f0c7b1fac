#pragma once

#include "platform/input/PadStyle.h"

#include <optional>
#include <string>
#include <string_view>

struct InputFrame;


/// One control of the binding table, as the settings write it:
///   "F", "LeftShift", "Mouse0"  a key or mouse button, named as scripts name them
///   "Shift+Tab"                 a key held together with either Shift key
///   "Pad:West"                  a pad button: South, East, West, North, LeftShoulder, RightShoulder, Start,
///                               Back, LeftStick (the stick's click), DPadUp, DPadDown
///   "Pad:RightX"                a pad stick or trigger: LeftX, LeftY, RightX, RightY (y grows downward),
///                               LeftTrigger, RightTrigger
///   "Mouse:X", "Mouse:Y"        mouse motion (y grows downward)
///   "Mouse:Wheel"               wheel steps this frame (positive turned away from the player)
///   "Touch:Interact"            an on-screen button, by name
///   "Touch:StickX", "StickY"    the on-screen move stick (y up)
///   "Touch:LookX", "LookY"      drags on the on-screen look pad (y grows downward)
///   "Button:Jump", "Axis:Horizontal"  a named button or axis as scripts hold it
/// A leading '-' reads the control negated ("-A" on "Horizontal" is left).
struct InputBinding {
    enum class Device {
        Key,
        PadButton,
        PadAxis,
        Mouse,
        TouchButton,
        TouchStick,
        TouchLook,
        Button,
        Axis,
        MouseWheel
    };

    Device device = Device::Key;
    /// The KeyCode, PadButton or PadAxis; 0 for x and 1 for y of the mouse, stick and look pad.
    int code = 0;
    /// The touch button's or the named button's or axis's name.
    std::string name;
    bool inverted = false;
    /// A key that counts only while a Shift key is held too ("Shift+Tab").
    bool withShift = false;

    /// The control written in `text` (spaces around it ignored); nullopt when it names none.
    static std::optional<InputBinding> Parse(std::string_view text);
    /// The control as the settings write it; Parse reads it back.
    std::string Text() const;
    /// The control as a player reads it: "F", "Left Shift", "Enter", "Left mouse", and a pad's buttons as
    /// printed on a pad of `style`: "Pad A" or "Pad Cross", "Pad RT" or "Pad R2".
    std::string Shown(PadStyle style = PadStyle::Unknown) const;
    /// A key or mouse button ("Keyboard") or a pad button, stick or trigger ("Pad"), the two kinds the
    /// controls screen binds.
    bool IsKeyboard() const { return device == Device::Key; }
    bool IsPad() const { return device == Device::PadButton || device == Device::PadAxis; }

    bool operator==(const InputBinding& other) const {
        return device == other.device && code == other.code && name == other.name && inverted == other.inverted &&
               withShift == other.withShift;
    }

    /// The control's reading in `frame`: 1 for a key or button held, 0 released; sticks 0 inside the dead
    /// zone and rescaled to reach 1 at the edge; triggers 0..1; mouse motion and look-pad drags in look units
    /// (10 pixels read as 1); wheel steps as turned; named axes as held. Negated when `inverted`.
    float Value(const InputFrame& frame) const;
    /// Keys and buttons down; sticks, triggers and axes past half way.
    bool Held(const InputFrame& frame) const { return Value(frame) > 0.5f; }
    /// A key or button: on or off.
    bool IsDigital() const;
    /// A position (keys, buttons, sticks, triggers), rather than motion in the frame (mouse, look pad) or a
    /// named axis, which is already in the axis's own units.
    bool IsPosition() const;

private:
    float Reading(const InputFrame& frame) const;
};
