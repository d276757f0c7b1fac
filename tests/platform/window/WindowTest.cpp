/*
 * Opens a real window on SDL's offscreen driver and checks drawing, fullscreen and pointer state,
 * and the storing of the window size. The fixture switches the video driver through the
 * environment before the window is created and puts the old value back after it is gone. Where no
 * window can be opened the tests are skipped. The size test passes one window, a settings store
 * and a command line through WindowPlacement's Restore and Remember.
 */
#include "platform/window/Window.h"
#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// Keeps the GL driver's libraries (Mesa's dri driver and the LLVM it loads) mapped after SDL lets them go,
/// so that LeakSanitizer can still tell what they hold at exit (scripts/lsan.supp).
void PinGlDriver() {
    // The names are gathered first and opened after the walk, so the loader is not entered again
    // from its own callback. RTLD_NOLOAD keeps dlopen from loading anything new, and RTLD_NODELETE
    // makes a library that is already loaded stay mapped. The handles are not needed for that.
    std::vector<std::string> driver;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string::npos || name.find("libLLVM") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &driver);
    for (const std::string& name : driver) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

class WindowTest : public EngineFixture {
protected:
    void SetUp() override {
        // SDL's offscreen video driver: a real GLES 3 context with no display server.
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) m_oldDriver = old;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = 320;
        options.height = 240;
        window = Window::Create(options);
        if (!window) GTEST_SKIP() << "SDL cannot open a GLES 3 window here; window tests skipped";
        // Has to come after Create, which is what brings the driver's libraries into the process.
        PinGlDriver();
    }
    // Also runs after a skip, when the window is null and reset does nothing. An empty m_oldDriver
    // stands for a variable that was not set before.
    void TearDown() override {
        window.reset();
        if (m_oldDriver.empty()) {
            unsetenv("SDL_VIDEODRIVER");
        } else {
            setenv("SDL_VIDEODRIVER", m_oldDriver.c_str(), 1);
        }
    }
    std::unique_ptr<Window> window;

private:
    std::string m_oldDriver;
};

} // namespace

TEST_F(WindowTest, RendererDrawsIntoTheWindowsFramebuffer) {
    EXPECT_EQ(window->DrawableWidth(), 320);
    EXPECT_EQ(window->DrawableHeight(), 240);
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    // Framebuffer 0 is the window's own, so what the camera clears ends up where
    // ReadFramebuffer(0, ...) looks.
    renderer.SetOutput(0, window->DrawableWidth(), window->DrawableHeight());
    LoadAndStep("w", [](Scene& s) {
        Camera& cam = s.CreateObject("Camera").AddComponent<Camera>();
        cam.SetClearFlags(CameraClearFlags::SolidColor);
        cam.SetBackgroundColor(Color::Green);
    });
    const std::vector<uint8_t> pixels = PngWriter::ReadFramebuffer(0, 320, 240);
    // Four bytes a pixel: row 120, column 160 is pixel 38560 and starts at byte 154240.
    const uint8_t* centre = &pixels[(120 * 320 + 160) * 4];
    EXPECT_LT(centre[0], 10);
    EXPECT_GT(centre[1], 245);
    // Swapped after the read, because the back buffer's content is not defined once it has been
    // swapped.
    window->SwapBuffers();
    EXPECT_EQ(engine.ScreenWidth(), 320);
}

TEST_F(WindowTest, FullscreenTogglesAndPollingWithNoInputIsQuiet) {
    const bool before = window->IsFullscreen();
    window->ToggleFullscreen();
    window->ToggleFullscreen();
    EXPECT_EQ(window->IsFullscreen(), before);
    // Toggling may leave other window events in the queue, so Quit alone is ruled out.
    for (const WindowEvent& e : window->PollEvents())
        EXPECT_NE(e.type, WindowEventType::Quit);
    Log::SetConsoleEnabled(false);
    window->SetPointerLocked(true);
    window->SetPointerLocked(false);
    EXPECT_FALSE(window->PointerLocked());
}

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"

TEST_F(WindowTest, TheStoredSizeComesBackUnlessTheCommandLineSaysOtherwiseAndChangesAreStored) {
    std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
    store->SetInt("Window.Width", 900);
    store->SetInt("Window.Height", 500);
    CommandLine plain, sized;
    sized.width = 640;
    sized.height = 360;
    WindowPlacement placement;
    // The width stays at the 320 the window was created with, not 640: Restore leaves the stored
    // 900 unused but does not apply the command line's size itself.
    placement.Restore(*window, *store, sized);
    EXPECT_EQ(window->WindowedWidth(), 320) << "--size wins";
    placement.Restore(*window, *store, plain);
    EXPECT_EQ(window->WindowedWidth(), 900);
    EXPECT_EQ(window->WindowedHeight(), 500);

    // Width 12 spoils the pair, so the usable height of 500 is not applied on its own.
    store->SetInt("Window.Width", 12);
    LogRecorder log;
    placement.Restore(*window, *store, plain);
    EXPECT_EQ(window->WindowedWidth(), 900) << "a size no window can have is left alone";
    EXPECT_EQ(log.Count("Window: the stored size 12x500 is no usable window"), 1);

    // With the store empty, a key can reappear only if Remember writes it. The window is still
    // 900x500, as Restore left it, so nothing is written.
    store->DeleteAll();
    placement.Remember(*window, *store);
    EXPECT_FALSE(store->HasKey("Window.Width")) << "nothing changed since Restore";
    window->SetSize(1024, 576);
    placement.Remember(*window, *store);
    EXPECT_EQ(store->GetInt("Window.Width"), 1024);
    EXPECT_EQ(store->GetInt("Window.Height"), 576);
}
