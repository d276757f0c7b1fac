#pragma once

#include "platform/window/WindowEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WindowOptions {
    std::string title = "Wickmaw";
    /// Window size in pixels when windowed.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// A game controller mapping database (SDL's text format); empty or missing uses SDL's own.
    std::string controllerMappings;
};

/// The game window on SDL 2 with an OpenGL ES 3.0 context, made current on creation.
/// Draw into framebuffer 0 and call SwapBuffers once a frame. Main thread only.
class Window {
public:
    /// Opens the window; nullptr (logged) when SDL video or a GLES 3 context is not available.
    [[nodiscard]] static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Events since the last call, oldest first. Resizes and focus changes update this window's state.
    std::vector<WindowEvent> PollEvents();
    void SwapBuffers();
    void MakeCurrent();
    /// Puts `text` on the system clipboard; false (logged) when refused.
    static bool SetClipboardText(const std::string& text);
    /// Shuts SDL down as a whole, with what it keeps open between subsystems (its D-Bus connection); once
    /// at exit, after every window and sound device is gone.
    static void ShutDownSdl();

    bool IsFullscreen() const { return m_fullscreen; }
    /// Fullscreen at the desktop's resolution, or back to the windowed size.
    void SetFullscreen(bool fullscreen);
    /// For Alt+Enter and F11 (the app maps the keys).
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }
    /// Windowed size in pixels (kept while fullscreen, applied when going back).
    void SetSize(int width, int height);
    /// The windowed size, as set or as the player last dragged it.
    int WindowedWidth() const { return m_windowedWidth; }
    int WindowedHeight() const { return m_windowedHeight; }
    /// Size of the drawable area in pixels (what the renderer's output should be).
    int DrawableWidth() const;
    int DrawableHeight() const;

    /// Relative mouse mode: the pointer is hidden and held, motion still arrives as dx, dy.
    void SetPointerLocked(bool locked);
    bool PointerLocked() const { return m_pointerLocked; }
    bool HasFocus() const { return m_hasFocus; }
    /// Swap interval 1 (false: 0). Some drivers refuse; the result says whether it took.
    bool SetVsync(bool enabled);
    bool VsyncEnabled() const { return m_vsync; }
    void SetTitle(const std::string& title);
    /// Refresh rate in hertz of the current mode of the display the window is on; 0 when the system does not say.
    int RefreshRate() const;
    /// Both motors of every open game controller at `strength` (0..1) for `seconds`; pads without motors
    /// ignore it.
    static void Rumble(float strength, float seconds);
    /// GL_RENDERER of the context.
    std::string RendererName() const;

private:
    Window() = default;

    void* m_window = nullptr;
    void* m_context = nullptr;
    uint32_t m_id = 0;
    void OpenControllers(const std::string& mappingFile);

    bool m_fullscreen = false;
    bool m_controllers = false;
    bool m_pointerLocked = false;
    bool m_hasFocus = true;
    bool m_vsync = false;
    int m_windowedWidth = 1280;
    int m_windowedHeight = 720;
};
