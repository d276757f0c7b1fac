#pragma once

#include <string>

enum class WindowEventType {
    Quit, ///< the window was closed or the system asks the game to quit
    FocusGained,
    FocusLost,
    Resized, ///< width, height: new drawable size in pixels
    KeyDown, ///< scancode, keycode, keyName, repeat, modifiers
    KeyUp,
    TextInput,       ///< text (UTF-8)
    MouseMotion,     ///< x, y position; dx, dy relative motion (also in pointer-locked mode)
    MouseButtonDown, ///< button, x, y
    MouseButtonUp,
    MouseWheel, ///< dx, dy in wheel steps (positive y away from the user)
    FingerDown, ///< finger id in `button`, x, y in window pixels
    FingerMove,
    FingerUp,
    PadAdded,   ///< a game controller was connected (and opened); its PadStyle in `button`
    PadRemoved,
    PadAxis,       ///< axis index in `button` (left x, left y, right x, right y, left trigger, right trigger), value in dx (-1..1)
    PadButtonDown, ///< button index in `button` (south, east, west, north, back, guide, start, left stick, right stick, left shoulder, right shoulder, ...)
    PadButtonUp,
};

/// One raw event from the window, for the input layer to map. Positions are window pixels from
/// the top-left.
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    /// Physical key position (USB HID usage numbers, as SDL scancodes), layout independent.
    int scancode = 0;
    /// Layout-dependent key code (SDL keycodes: printable keys are their lower-case character).
    int keycode = 0;
    /// Readable key name from the layout ("A", "Space", "Left Shift", "F11", "Return").
    std::string keyName;
    bool repeat = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    /// Mouse button: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    int button = 0;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    int width = 0;
    int height = 0;
    std::string text;
};
