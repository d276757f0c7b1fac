#include "app/GameApp.h"

#include "app/ScriptRunner.h"
#include "app/TraceWriter.h"
#include "content/SoundLibrary.h"
#include "core/input/ActionBindings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/log/LogFile.h"
#include "platform/math/Random.h"
#include "platform/native/DesktopJavaBridge.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInputPump.h"
#include "scenes/ClipTable.h"
#include "scenes/SceneCatalog.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
std::atomic<bool> g_interrupted{false};
void OnSignal(int) { g_interrupted = true; }

// A fatal start-up error names the log, so a player can find the details.
int StartupFailure(const LogFile& log) {
    if (log.IsOpen()) std::fprintf(stderr, "wickmaw: could not start; see %s\n", log.Path().c_str());
    return 1;
}

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string ControllerMappingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/wickmaw/gamecontrollerdb.txt";
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.config/wickmaw/gamecontrollerdb.txt" : std::string();
}
} // namespace

GameApp::GameApp(CommandLine options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
    m_window.reset();
    Window::ShutDownSdl();
}

int GameApp::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Random::InitState(m_options.seed.value_or(ClockSeed()));
    LogFile logFile(LogFile::DefaultPath());

    std::unique_ptr<Clock> clock;
    if (m_options.headless) clock = std::make_unique<FixedClock>(1.0 / 60.0);
    else clock = std::make_unique<RealClock>();
    Engine engine(std::move(clock));
    AddStandardSubsystems(engine);
    if (m_options.width > 0) engine.SetScreenSize(m_options.width, m_options.height);

    std::unique_ptr<TraceWriter> trace;
    if (!m_options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(engine, m_options.tracePath);
        if (!trace->IsOpen()) return StartupFailure(logFile);
    }
    int logSink = Log::AddSink([&engine](LogLevel level, const std::string& text) {
        engine.Trace().Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { Log::RemoveSink(id); }
    } sinkGuard{logSink};

    std::string dataDir = m_options.dataDir.empty() ? SettingsStore::DefaultDirectory() : m_options.dataDir;
    Log::Info("App: Wickmaw " + Application::Version() + ", settings in " + (dataDir.empty() ? "memory" : dataDir));
    SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dataDir));
    engine.Assets().Get<ActionBindings>().ReadOverrides(SettingsSystem::Of(engine).Store());

    if (!m_options.headless && !OpenPresentation(engine)) {
        Log::Error("App: no window could be opened (is there a display?); use --headless to run without one");
        return StartupFailure(logFile);
    }
    InstallNativeBridge(engine);

    std::unique_ptr<ScriptRunner> script;
    if (!m_options.scriptPath.empty()) {
        script = ScriptRunner::Load(engine, m_options.scriptPath);
        if (!script) return StartupFailure(logFile);
    }

    // The menu's music renders on a worker while the intro shows; other sounds render when a scene
    // first asks for them, so only the ones in use take memory.
    ClipTable::Library(engine).PrepareInBackground(ClipTable::FieldsIn(ClipTable::Registry::MainMenu));
    RegisterScenes(engine.Scenes(), StartOptions{m_options.level});
    engine.Scenes().LoadScene("Intro");
    Loop(engine, script.get());
    bool scriptPassed = !script || script->EndRun();
    engine.Trace().Emit("quit");
    return scriptPassed ? 0 : 3;
}

bool GameApp::OpenPresentation(Engine& engine) {
    WindowOptions options;
    if (m_options.width > 0) {
        options.width = m_options.width;
        options.height = m_options.height;
    }
    options.fullscreen = m_options.fullscreen;
    options.controllerMappings = ControllerMappingsPath();
    m_window = Window::Create(options);
    if (!m_window) return false;
    engine.Subsystems().Get<Renderer>().SetOutput(0, m_window->DrawableWidth(), m_window->DrawableHeight());
    // Sound goes to a device only in windowed runs; without one the mixer runs silent.
    engine.Subsystems().Get<AudioMixer>().OpenDevice();
    // The HUD switches the on-screen controls on during play; menus start without them.
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    touch.SetScreenSize(m_window->DrawableWidth(), m_window->DrawableHeight());
    touch.SetEnabled(false);
    engine.Subsystems().Get<TouchControlsView>(engine, touch);
    return true;
}

void GameApp::InstallNativeBridge(Engine& engine) {
    bool windowed = m_window != nullptr;
    engine.Assets().Get<NativePlatform>().java = std::make_unique<DesktopJavaBridge>(
        [&engine](const std::string& text, bool isLong) { engine.Subsystems().Get<ToastOverlay>().Show(text, isLong); },
        [windowed](const std::string& text) {
            if (windowed) return Window::SetClipboardText(text);
            Log::Info("App: no clipboard without a window; the link is " + text);
            return true;
        });
}

void GameApp::TakeScreenshotWhenDue(Engine& engine) {
    if (m_options.screenshotPath.empty() || m_screenshotTaken) return;
    if (engine.Time().UnscaledTime() + 1e-9 < m_options.screenshotAt) return;
    m_screenshotTaken = true;
    if (Screenshot::Capture(engine, m_options.screenshotPath)) {
        engine.Trace().Emit("screenshot", {{"path", m_options.screenshotPath}});
    } else {
        Log::Error("App: the screenshot " + m_options.screenshotPath + " could not be written");
    }
}

void GameApp::Loop(Engine& engine, ScriptRunner* script) {
    DesktopInput desktop;
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    engine.Subsystems().Get<Input>().AddSource(&desktop);
    engine.Subsystems().Get<Input>().AddSource(&touch);
    std::unique_ptr<WindowInputPump> pump;
    if (m_window) pump = std::make_unique<WindowInputPump>(*m_window, engine, desktop, touch);

    constexpr double kFrameSeconds = 1.0 / 60.0;
    auto nextFrame = std::chrono::steady_clock::now();
    while (!engine.HasQuit()) {
        if (pump) pump->Pump();
        if (script) script->Tick();
        if (script && script->Failed()) engine.RequestQuit();
        if (g_interrupted) engine.RequestQuit();
        engine.Step();
        TakeScreenshotWhenDue(engine);
        if (m_window) m_window->SwapBuffers();
        if (m_options.quitAfter >= 0.0 && engine.Time().UnscaledTime() + 1e-9 >= m_options.quitAfter)
            engine.RequestQuit();
        if (!m_options.headless && !(m_window && m_window->VsyncEnabled())) {
            // Without vsync, pace frames at 60 per second.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.Subsystems().Get<Input>().RemoveSource(&desktop);
    engine.Subsystems().Get<Input>().RemoveSource(&touch);
}
