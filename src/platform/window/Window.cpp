/*
 * Owns an SDL window with its GLES context and turns SDL's event queue into WindowEvents. Create
 * brings up video, window, context, vsync and controllers in that order, and the destructor takes
 * down whatever was reached. PollEvents also keeps the focus flag and the windowed size current,
 * and opens and closes pads, so it has to run regularly. GpuContext is told which window's context
 * is current, by the id each window gets at creation.
 */
#include "platform/window/Window.h"

#include "platform/input/PadStyle.h"
#include "platform/log/Log.h"
#include "platform/render/GpuContext.h"
#include "platform/window/ControllerMappings.h"
#include "platform/window/WindowIcon.h"
#include "platform/render/GpuDriverName.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The header holds the handles as void*, which keeps SDL's types out of it.
SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Each KMOD mask covers the left and the right key, so either one sets the flag.
void FillModifiers(WindowEvent& e, uint16_t mod) {
    e.shift = (mod & KMOD_SHIFT) != 0;
    e.ctrl = (mod & KMOD_CTRL) != 0;
    e.alt = (mod & KMOD_ALT) != 0;
}

// SDL numbers left 1, middle 2, right 3, while WindowEvent wants right before middle, so those two
// swap. Further buttons just shift down by one: 6 becomes 5.
int MapButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return int(sdlButton) - 1;
    }
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Window: SDL video is not available: ") + SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window there would be invisible.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    // A driver that shows nothing is accepted when SDL_VIDEODRIVER names exactly that driver, so a
    // run without a display can still ask for one.
    if (invisible && !(asked && std::string(asked) == driver)) {
        Log::Warning(std::string("Window: no display (SDL chose the '") + driver + "' video driver)");
        // The Window does not exist yet, so its destructor cannot balance the video init; the
        // failure path has to do it here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->m_windowedWidth = std::max(options.width, 64);
    window->m_windowedHeight = std::max(options.height, 64);
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene draws into the renderer's own targets; the window only takes the composite and the UI,
    // so a depth buffer there would cost memory and nothing else.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         window->m_windowedWidth, window->m_windowedHeight, flags);
    if (!sdlWindow) {
        Log::Warning(std::string("Window: could not open the window: ") + SDL_GetError());
        // m_window is still null here, so the destructor will skip the video subsystem and this
        // call has to release it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the destructor owns the cleanup, and a plain return is enough on failure.
    window->m_window = sdlWindow;
    window->m_fullscreen = options.fullscreen;
    WindowIcon::Apply(sdlWindow);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        Log::Warning(std::string("Window: no OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr; // the destructor closes the window
    }
    window->m_context = context;
    // The id must be set before MakeCurrent, which hands it to GpuContext.
    window->m_id = GpuContext::NewId();
    window->MakeCurrent();
    // The swap interval belongs to the current context, so this has to follow MakeCurrent.
    window->SetVsync(options.vsync);
    window->OpenControllers(options.controllerMappings);
    return window;
}

namespace {
PadStyle StyleOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadStyle::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadStyle::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadStyle::Nintendo;
    default: return PadStyle::Unknown;
    }
}
} // namespace

void Window::Rumble(float strength, float seconds) {
    // Clamped first, since converting a float outside the Uint16 range is undefined: 0.5 gives
    // 32767, and 2.0 is held to 65535.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // i is a device index that shifts as pads come and go, so the pad is looked up by its
        // instance id. The lookup gives null for a pad PollEvents has not opened, and that pad is
        // passed over.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(pad, level, level, ms);
    }
}

void Window::OpenControllers(const std::string& mappingFile) {
    // Buttons by position on every pad (south is the lower face button, whatever is printed on it), so the
    // bindings mean the same place on a Nintendo pad; the labels shown follow the pad's kind (PadStyle).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Window: game controllers are not available: ") + SDL_GetError());
        return;
    }
    // Set only after the init worked, so the destructor quits the subsystem just when there is one
    // to quit.
    m_controllers = true;
    // SDL knows the common pads; a mapping database adds the rest.
    if (!mappingFile.empty()) ControllerMappings::AddFromFile(mappingFile);
    // Pads already plugged in arrive as "added" events on the first poll.
}

bool Window::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Window: the clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Window::ShutDownSdl() { SDL_Quit(); }

// Goes in reverse order of creation: the context goes before its window, and the window before the
// video subsystem. Null handles and unset flags mark steps Create did not reach.
Window::~Window() {
    if (m_pointerLocked) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (m_context) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        // Another window's context may be the current one, so the record is cleared only when it
        // names this window.
        if (GpuContext::Current() == m_id) GpuContext::SetCurrent(0);
    }
    if (m_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_window) {
        SDL_DestroyWindow(Sdl(m_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::MakeCurrent() {
    if (!m_context) return;
    SDL_GL_MakeCurrent(Sdl(m_window), static_cast<SDL_GLContext>(m_context));
    GpuContext::SetCurrent(m_id);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(Sdl(m_window));
}

// Drains SDL's queue into WindowEvents in the order they came. A `continue` inside the switch
// drops the event, while a `break` leads to the push at the end of the loop.
std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    // Pointer positions come in window units; the game's screen is the drawable's pixels (more of them
    // on a high-density display, and in a browser by the device pixel ratio).
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(Sdl(m_window), &windowWidth, &windowHeight);
    // A window 1280 wide with a drawable of 2560 gives 2, so a pointer at x 100 lands on pixel
    // 200. A width of zero falls back to 1 instead of dividing by zero.
    const float toPixelsX = windowWidth > 0 ? float(DrawableWidth()) / float(windowWidth) : 1.0f;
    const float toPixelsY = windowHeight > 0 ? float(DrawableHeight()) / float(windowHeight) : 1.0f;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        WindowEvent e;
        switch (ev.type) {
        case SDL_QUIT:
            e.type = WindowEventType::Quit;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                e.type = WindowEventType::FocusGained;
                m_hasFocus = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                e.type = WindowEventType::FocusLost;
                m_hasFocus = false;
            } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                e.type = WindowEventType::Resized;
                // Skipped in fullscreen, where the desktop's size would overwrite the size to
                // return to.
                if (!m_fullscreen) SDL_GetWindowSize(Sdl(m_window), &m_windowedWidth, &m_windowedHeight);
                e.width = DrawableWidth();
                e.height = DrawableHeight();
            } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                // SDL usually follows the close of the last window with SDL_QUIT, so one click can
                // yield two Quit events.
                e.type = WindowEventType::Quit;
            } else {
                continue;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = ev.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            e.scancode = int(ev.key.keysym.scancode);
            e.keycode = int(ev.key.keysym.sym);
            e.keyName = SDL_GetKeyName(ev.key.keysym.sym);
            e.repeat = ev.key.repeat != 0;
            FillModifiers(e, ev.key.keysym.mod);
            break;
        case SDL_TEXTINPUT:
            e.type = WindowEventType::TextInput;
            e.text = ev.text.text;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = ev.type == SDL_FINGERDOWN   ? WindowEventType::FingerDown
                     : ev.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                               : WindowEventType::FingerMove;
            // SDL's finger id has 64 bits; the mask keeps the low 31 so that it fits a
            // non-negative int.
            e.button = int(ev.tfinger.fingerId & 0x7fffffff);
            // Finger positions arrive as fractions of the window, not in window units: 0.5 on a
            // drawable 1280 wide is 640.
            e.x = ev.tfinger.x * float(DrawableWidth());
            e.y = ev.tfinger.y * float(DrawableHeight());
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added pad `which` is a device index, but for a removed one it is an instance
            // id, hence the different calls. SDL reports a pad's axes and buttons only while it is
            // open.
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (!pad) continue;
            e.type = WindowEventType::PadAdded;
            e.button = static_cast<int>(StyleOf(pad));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which)) SDL_GameControllerClose(pad);
            e.type = WindowEventType::PadRemoved;
            break;
        case SDL_CONTROLLERAXISMOTION:
            e.type = WindowEventType::PadAxis;
            e.button = ev.caxis.axis;
            e.dx = float(ev.caxis.value) / 32767.0f;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::PadButtonDown : WindowEventType::PadButtonUp;
            e.button = ev.cbutton.button;
            break;
        case SDL_MOUSEMOTION:
            // Touches come as finger events; skip the mouse events SDL makes up from them.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) continue;
            e.type = WindowEventType::MouseMotion;
            e.x = float(ev.motion.x) * toPixelsX;
            e.y = float(ev.motion.y) * toPixelsY;
            // Relative motion stays in SDL's units and is not scaled to pixels as the position is.
            e.dx = float(ev.motion.xrel);
            e.dy = float(ev.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID) continue;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseButtonDown
                                                    : WindowEventType::MouseButtonUp;
            e.button = MapButton(ev.button.button);
            e.x = float(ev.button.x) * toPixelsX;
            e.y = float(ev.button.y) * toPixelsY;
            break;
        case SDL_MOUSEWHEEL:
            e.type = WindowEventType::MouseWheel;
            e.dx = ev.wheel.preciseX;
            e.dy = ev.wheel.preciseY;
            // With natural scrolling SDL reports the wheel flipped; negating both axes keeps
            // positive y pointing away from the user.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.dx = -e.dx, e.dy = -e.dy;
            break;
        default:
            continue;
        }
        events.push_back(std::move(e));
    }
    return events;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!m_window || fullscreen == m_fullscreen) return;
    if (SDL_SetWindowFullscreen(Sdl(m_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: fullscreen change refused: ") + SDL_GetError());
        return;
    }
    // Recorded only once SDL has agreed, so a refusal leaves the flag matching the real window.
    m_fullscreen = fullscreen;
    // The windowed size may have been changed by SetSize during fullscreen, so it is applied again
    // here.
    if (!fullscreen) SDL_SetWindowSize(Sdl(m_window), m_windowedWidth, m_windowedHeight);
}

void Window::SetSize(int width, int height) {
    // Stored even in fullscreen, for SetFullscreen(false) to apply later. Sizes below 64, zero and
    // negatives included, become 64.
    m_windowedWidth = std::max(width, 64);
    m_windowedHeight = std::max(height, 64);
    if (m_window && !m_fullscreen) SDL_SetWindowSize(Sdl(m_window), m_windowedWidth, m_windowedHeight);
}

// Gives 0 without a window, because SDL is then not asked.
int Window::DrawableWidth() const {
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(Sdl(m_window), &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    if (m_window) SDL_GL_GetDrawableSize(Sdl(m_window), &w, &h);
    return h;
}

void Window::SetPointerLocked(bool locked) {
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::Warning(std::string("Window: relative mouse mode refused: ") + SDL_GetError());
        return;
    }
    // A refusal returns before this line, so PointerLocked() goes on telling the last mode SDL
    // accepted.
    m_pointerLocked = locked;
}

bool Window::SetVsync(bool enabled) {
    // True only when vsync was asked for and SDL took it; a refused request leaves m_vsync false
    // and makes the function return false.
    m_vsync = SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0 && enabled;
    if (enabled && !m_vsync) Log::Info("Window: vsync is not available on this driver");
    return m_vsync == enabled;
}

void Window::SetTitle(const std::string& title) {
    if (m_window) SDL_SetWindowTitle(Sdl(m_window), title.c_str());
}

std::string Window::RendererName() const { return GpuDriverName(); }

// Asks for the display on each call, so the answer follows a window dragged to another monitor. No
// window, no display or a failed query all give 0, so callers must not divide by the result
// unchecked.
int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = m_window ? SDL_GetWindowDisplayIndex(Sdl(m_window)) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}
