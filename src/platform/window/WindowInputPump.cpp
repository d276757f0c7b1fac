/*
 * Drains the window's event queue through Handle, then settles the pointer lock and the rumble
 * from state the game left in the engine's assets. Handle notes the kind of device pressed, offers
 * key and text events to the filter, and only then routes the event by type. Mouse and finger
 * events share the three pointer methods, told apart by pointer id. The last press, the window's
 * focus and CursorState together decide the lock, and the lock in turn decides whether mouse
 * motion is look or pointer movement.
 */
#include "platform/window/WindowInputPump.h"

#include "platform/input/CursorState.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/PadFeedback.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/ScancodeMap.h"
#include "platform/window/Window.h"

namespace {
// Controller buttons in the window's numbering (south, east, west, north, back, guide, start,
// left stick, right stick, left shoulder, right shoulder, d-pad up, down, left, right).
constexpr int kWindowPadButtonCount = 15;
constexpr int kNoButton = -1;
// Indexed by the window's button number: 4 gives Back, 5 (guide) gives kNoButton and is dropped, 6
// gives Start. The order has to follow the window's numbering, not PadButton's.
constexpr int kPadButtonMap[kWindowPadButtonCount] = {
    static_cast<int>(PadButton::South),        static_cast<int>(PadButton::East),
    static_cast<int>(PadButton::West),         static_cast<int>(PadButton::North),
    static_cast<int>(PadButton::Back),         kNoButton,
    static_cast<int>(PadButton::Start),        static_cast<int>(PadButton::LeftStick),
    static_cast<int>(PadButton::RightStick),   static_cast<int>(PadButton::LeftShoulder),
    static_cast<int>(PadButton::RightShoulder), static_cast<int>(PadButton::DPadUp),
    static_cast<int>(PadButton::DPadDown),     static_cast<int>(PadButton::DPadLeft),
    static_cast<int>(PadButton::DPadRight),
};
constexpr int kF11 = 68;
constexpr int kReturn = 40;
} // namespace

WindowInputPump::WindowInputPump(Window& window, Engine& engine, DesktopInput& desktop, TouchControls& touch)
    : m_window(window), m_engine(engine), m_desktop(desktop), m_touch(touch) {}

// Events come first, so the lock is decided on this frame's focus and presses. The countdown comes
// last: a lock change sets it to 2, it falls to 1 at once, the next pump drops its motion and
// brings it to 0, and the pump after that lets motion through.
void WindowInputPump::Pump() {
    for (const WindowEvent& event : m_window.PollEvents()) Handle(event);
    ApplyCursor();
    PlayRumble();
    if (m_skipMotionFrames > 0) --m_skipMotionFrames;
}

// Clears the request once it is passed on, so one request plays once instead of restarting each
// frame.
void WindowInputPump::PlayRumble() {
    PadFeedback& pads = m_engine.Assets().Get<PadFeedback>();
    if (pads.rumbleSeconds <= 0.0f) return;
    Window::Rumble(pads.rumbleStrength, pads.rumbleSeconds);
    pads.rumbleStrength = pads.rumbleSeconds = 0.0f;
}

void WindowInputPump::ApplyCursor() {
    const CursorState& cursor = m_engine.Assets().Get<CursorState>();
    // Any overlay still counted keeps the pointer free, even while the game asks for the lock.
    bool wanted = cursor.locked && cursor.overlays == 0 && m_window.HasFocus() && PointerIsAMouse();
    // Acting only on a change matters: otherwise the skip counter would be set again each frame
    // and no mouse motion would get through.
    if (wanted == m_window.PointerLocked()) return;
    m_window.SetPointerLocked(wanted);
    m_skipMotionFrames = 2;
}

bool WindowInputPump::PointerIsAMouse() const {
    // The browser grants the lock only inside a click or key press, so there it waits for the first one.
    return m_lastPress != InputDevice::Touch &&
           (m_lastPress != InputDevice::None || !Application::kInBrowser);
}

// Key repeats do not count, so a key held down since before a touch cannot turn the player back
// into a mouse user. Controller events leave the last device as it was.
void WindowInputPump::NotePress(const WindowEvent& e) {
    if (e.type == WindowEventType::FingerDown) m_lastPress = InputDevice::Touch;
    else if (e.type == WindowEventType::MouseButtonDown || (e.type == WindowEventType::KeyDown && !e.repeat))
        m_lastPress = InputDevice::KeyboardMouse;
}

void WindowInputPump::Handle(const WindowEvent& e) {
    NotePress(e);
    bool keyEvent = e.type == WindowEventType::KeyDown || e.type == WindowEventType::KeyUp ||
                    e.type == WindowEventType::TextInput;
    // The filter runs after NotePress, so a key it takes still counts as the player's last press.
    if (keyEvent && m_keyFilter && m_keyFilter(e)) {
        // The key-up of a key the game already holds may be taken by the filter too, so everything
        // is let go here rather than left stuck down.
        if (e.type == WindowEventType::KeyDown) m_desktop.ReleaseAll();
        return;
    }
    switch (e.type) {
    case WindowEventType::Quit: m_engine.RequestQuit(); break;
    case WindowEventType::FocusGained: m_engine.SetFocus(true); break;
    case WindowEventType::FocusLost:
        // Key-ups that happen while another window has the focus do not arrive here, so held keys
        // are released now.
        m_desktop.ReleaseAll();
        m_engine.SetFocus(false);
        break;
    case WindowEventType::Resized:
        m_engine.Subsystems().Get<Renderer>().SetOutput(0, e.width, e.height);
        m_touch.SetScreenSize(e.width, e.height);
        break;
    case WindowEventType::KeyDown:
    case WindowEventType::KeyUp: {
        bool down = e.type == WindowEventType::KeyDown;
        // Ignoring repeats keeps a held F11 from flipping the mode over and over. The press that
        // toggles does not reach the game as a key.
        if (down && !e.repeat && (e.scancode == kF11 || (e.alt && e.scancode == kReturn))) {
            m_window.ToggleFullscreen();
            break;
        }
        KeyCode key = KeyFromScancode(e.scancode);
        if (key != KeyCode::None && !e.repeat) m_desktop.KeyChanged(key, down);
        break;
    }
    case WindowEventType::MouseMotion:
        // Locked: motion is look; free: it moves the pointer over the UI and the touch controls.
        if (m_skipMotionFrames > 0) break;
        if (m_window.PointerLocked()) m_desktop.MouseMoved(e.dx, e.dy);
        else PointerMove(UiEventSystem::kMousePointer, e.x, e.y);
        break;
    case WindowEventType::MouseWheel: m_desktop.WheelTurned(e.dy); break;
    case WindowEventType::MouseButtonDown:
    case WindowEventType::MouseButtonUp: {
        bool down = e.type == WindowEventType::MouseButtonDown;
        // A locked pointer has no place on the screen, so its left button becomes a key like the
        // others: button 0 is Mouse0, button 1 is Mouse0 + 1. Buttons above 2 are dropped. Only a
        // free left button acts as a UI pointer.
        if (m_window.PointerLocked() || e.button != 0) {
            if (e.button <= 2) m_desktop.KeyChanged(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + e.button), down);
            break;
        }
        if (down) PointerDown(UiEventSystem::kMousePointer, e.x, e.y, false);
        else PointerUp(UiEventSystem::kMousePointer, e.x, e.y);
        break;
    }
    // For finger events `button` carries the finger's id, which keeps several touches apart.
    case WindowEventType::FingerDown: PointerDown(e.button, e.x, e.y, true); break;
    case WindowEventType::FingerMove: PointerMove(e.button, e.x, e.y); break;
    case WindowEventType::FingerUp: PointerUp(e.button, e.x, e.y); break;
    case WindowEventType::PadAxis:
        // Checked before the cast, so an axis number outside PadAxis is ignored.
        if (e.button >= 0 && e.button < kPadAxisCount)
            m_desktop.PadAxisChanged(static_cast<PadAxis>(e.button), e.dx);
        break;
    case WindowEventType::PadButtonDown:
    case WindowEventType::PadButtonUp:
        if (e.button >= 0 && e.button < kWindowPadButtonCount && kPadButtonMap[e.button] != kNoButton)
            m_desktop.PadButtonChanged(static_cast<PadButton>(kPadButtonMap[e.button]),
                                       e.type == WindowEventType::PadButtonDown);
        break;
    case WindowEventType::PadAdded:
        // For this event `button` carries the pad's style.
        m_engine.Assets().Get<PadFeedback>().style = static_cast<PadStyle>(e.button);
        break;
    case WindowEventType::PadRemoved: m_desktop.ReleaseAll(); break;
    default: break;
    }
}

void WindowInputPump::PointerDown(int id, float x, float y, bool isTouch) {
    Vector2 p(x, y);
    // Told of every finger, even one the UI goes on to take.
    if (isTouch) m_touch.FingerDown();
    UiEventSystem& ui = m_engine.Subsystems().Get<UiEventSystem>();
    // The UI gets the press before it is asked whether this pointer is over it; the touch controls
    // see the press only when the answer is no.
    ui.PointerDown(id, p);
    if (!ui.IsPointerOverUi(id)) m_touch.PointerDown(id, p, isTouch);
}

// Moves and releases go to both sides without asking who took the press, so the touch controls
// must cope with ids whose press they were not given.
void WindowInputPump::PointerMove(int id, float x, float y) {
    Vector2 p(x, y);
    m_engine.Subsystems().Get<UiEventSystem>().PointerMove(id, p);
    m_touch.PointerMove(id, p);
}

void WindowInputPump::PointerUp(int id, float x, float y) {
    Vector2 p(x, y);
    m_engine.Subsystems().Get<UiEventSystem>().PointerUp(id, p);
    m_touch.PointerUp(id, p);
}
