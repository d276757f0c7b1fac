#pragma once

#include "platform/window/WindowEvent.h"

class DesktopInput;
class Engine;
class TouchControls;
class Window;

/// Turns the window's events into engine input once a frame: keys, mouse look and controllers to the
/// desktop source; clicks and fingers to the UI first and to the touch controls when no UI takes them;
/// Alt+Enter and F11 toggle fullscreen; focus and quit go to the engine; the pointer lock follows
/// the game's CursorState while the window has focus.
class WindowInputPump {
public:
    WindowInputPump(Window& window, Engine& engine, DesktopInput& desktop, TouchControls& touch);

    /// Handles every pending event. Call before the engine steps.
    void Pump();
    /// Handles one event (tests feed events directly).
    void Handle(const WindowEvent& event);

private:
    void PointerDown(int id, float x, float y, bool isTouch);
    void PointerMove(int id, float x, float y);
    void PointerUp(int id, float x, float y);
    void ApplyCursor();

    Window& m_window;
    Engine& m_engine;
    DesktopInput& m_desktop;
    TouchControls& m_touch;
    /// Frames whose mouse motion is dropped: a lock change warps the pointer, which reads as a jerk.
    int m_skipMotionFrames = 0;
};
