#pragma once

#include "platform/input/InputDevice.h"
#include "platform/window/WindowEvent.h"

#include <functional>

class DesktopInput;
class Engine;
class TouchControls;
class Window;

/// Turns the window's events into engine input once a frame: keys, mouse look and controllers to the
/// desktop source; clicks and fingers to the UI first and to the touch controls when no UI takes them;
/// Alt+Enter and F11 toggle fullscreen; focus and quit go to the engine; the pointer lock follows
/// the game's CursorState while the window has focus and the player is not playing by touch; a
/// connected pad's style and the game's rumble go through PadFeedback.
class WindowInputPump {
public:
    WindowInputPump(Window& window, Engine& engine, DesktopInput& desktop, TouchControls& touch);

    /// Handles every pending event. Call before the engine steps.
    void Pump();
    /// Handles one event (tests feed events directly).
    void Handle(const WindowEvent& event);
    /// Sees key and text events before the game (a developer console); returning true keeps the event
    /// from the game, and a key it takes releases the keys the game holds. An empty function removes it.
    void SetKeyFilter(std::function<bool(const WindowEvent&)> filter) { m_keyFilter = std::move(filter); }

private:
    void PointerDown(int id, float x, float y, bool isTouch);
    void PointerMove(int id, float x, float y);
    void PointerUp(int id, float x, float y);
    void ApplyCursor();
    /// False after a finger press until the next click or key press (a touch player's pointer is never
    /// locked), and in the browser until the first click or key press.
    bool PointerIsAMouse() const;
    void NotePress(const WindowEvent& e);
    /// The rumble the game asked for (PadFeedback), on every pad.
    void PlayRumble();

    Window& m_window;
    Engine& m_engine;
    DesktopInput& m_desktop;
    TouchControls& m_touch;
    /// Frames whose mouse motion is dropped: a lock change warps the pointer, which reads as a jerk.
    int m_skipMotionFrames = 0;
    /// What the player pressed last: a finger, or a key or mouse button (None until then).
    InputDevice m_lastPress = InputDevice::None;
    std::function<bool(const WindowEvent&)> m_keyFilter;
};
