#include "app/GameApp.h"

#include "app/DesktopServices.h"
#include "app/DeveloperConsole.h"
#include "app/ScriptRunner.h"
#include "app/StartupTimes.h"
#include "app/StopSignals.h"
#include "app/TraceWriter.h"
#include "content/SoundCache.h"
#include "content/SoundLibrary.h"
#include "core/PlayerSettings.h"
#include "core/input/ActionBindings.h"
#include "level/ClipTable.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/crash/CrashReporter.h"
#include "platform/log/LogFile.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/FontconfigFinder.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshDiskCache.h"
#include "platform/math/Random.h"
#include "platform/native/DesktopJavaBridge.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/QualityLevelSetting.h"
#include "platform/render/QualityProbe.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInputPump.h"
#include "scenes/SceneCatalog.h"
#include "ui/FPSDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <thread>

namespace {
// Exit code of a run whose screenshot or trace could not be written completely.
constexpr int kUnwrittenOutput = 4;

// Frames wanted vsync but the window has none: pace at 60 a second.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;

// A failed start has written nothing (no log, no settings); the reason is on stderr above.
int StartupFailure() {
    std::fputs("wickmaw: could not start\n", stderr);
    return 1;
}

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

#ifndef NDEBUG
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

// The authoring commands' console, kept across scenes; it sees the keys before the game does.
void AddDeveloperConsole(Engine& engine, WindowInputPump& pump) {
    SceneObject& object = engine.Scenes().PersistentScene().CreateObject("DeveloperConsole");
    object.AddComponent<FPSDisplay>();
    Ref<DeveloperConsole> console = &object.AddComponent<DeveloperConsole>();
    pump.SetKeyFilter([console](const WindowEvent& event) { return console && console->Handle(event); });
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

// The UI's faces through fontconfig; without any face at all the menus would be blank.
bool GameApp::FindFonts() {
    if (const char* dir = std::getenv("WICKMAW_FONT_DIR"); dir && *dir) return true;
    FontFinder::Set(std::make_unique<FontconfigFinder>());
    if (!FontFinder::Current().Find(FontLibrary::kFamily, FontStyle::Regular).empty()) return true;
    Log::Error("App: no font was found (fontconfig knows no scalable face); install one, such as Debian's "
               "fonts-dejavu-core package");
    return false;
}

// Reports go beside the log, in the state folder.
void GameApp::InstallCrashReporter() {
    const std::string log = LogFile::DefaultPath();
    if (!log.empty()) CrashReporter::Install(std::filesystem::path(log).parent_path().string(), Application::Version());
}

int GameApp::Run() {
    StopSignals::Install();
    Random::InitState(m_options.seed.value_or(ClockSeed()));
    // Lines stay in memory until the start has worked, so a failed start leaves no log behind.
    LogFile logFile(LogFile::DefaultPath());
    InstallCrashReporter();
    if (!FindFonts()) return StartupFailure();
    ProgramBinaryCache::SetFolder(ProgramBinaryCache::DefaultFolder());

    std::unique_ptr<Clock> clock;
    if (m_options.headless) clock = std::make_unique<FixedClock>(1.0 / 60.0);
    else clock = std::make_unique<RealClock>();
    Engine engine(std::move(clock));
    AddStandardSubsystems(engine);
    if (m_options.width > 0) engine.SetScreenSize(m_options.width, m_options.height);

    std::unique_ptr<TraceWriter> trace;
    if (!m_options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(engine, m_options.tracePath);
        if (!trace->IsOpen()) return StartupFailure();
    }
    int logSink = Log::AddSink([&engine](LogLevel level, const std::string& text) {
        engine.Trace().Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { Log::RemoveSink(id); }
    } sinkGuard{logSink};

    std::unique_ptr<ScriptRunner> script;
    if (!m_options.scriptPath.empty()) {
        script = ScriptRunner::Load(engine, m_options.scriptPath);
        if (!script) return StartupFailure();
    }
    if (!m_options.headless && !OpenPresentation(engine)) {
        Log::Error("App: no window could be opened (is there a display?); use --headless to run without one");
        return StartupFailure();
    }

    // Started: from here on the run keeps its log and its settings.
    logFile.Open();
    CrashReporter::AnnounceLastCrash();
    std::string dataDir = m_options.dataDir.empty() ? SettingsStore::DefaultDirectory() : m_options.dataDir;
    Log::Info("App: Wickmaw " + Application::Version() + ", settings in " + (dataDir.empty() ? "memory" : dataDir));
    SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dataDir));
    engine.Assets().Get<ActionBindings>().ReadOverrides(SettingsSystem::Of(engine).Store());
    PlayerSettings::Of(engine).Load(SettingsSystem::Of(engine).Store());
    PlayerSettings::Of(engine).Apply(engine);
    // The stored quality level, window mode and size are read once the run's own settings are open.
    if (m_window) QualityLevelSetting::Restore(engine, &QualityProbe::Pick);
    if (m_window) m_placement.Restore(*m_window, SettingsSystem::Of(engine).Store(), m_options);
    InstallNativeBridge(engine);
    InstallDesktopServices(engine, m_options.headless);

    // The first scene's sounds render on workers while the intro shows (or are read from the cache);
    // each scene asks for its own, so only the ones in use take memory.
    ClipTable::Library(engine).CacheOnDisk(SoundCache::DefaultDirectory());
    engine.Subsystems().Get<NavMesh>().CacheOnDisk(NavMeshDiskCache::DefaultDirectory());
    if (m_options.level > 0) ClipTable::Prepare(engine, ClipTable::Registry::GamePlay, m_options.level);
    else ClipTable::Prepare(engine, ClipTable::Registry::MainMenu);
    RegisterScenes(engine.Scenes(), StartOptions{m_options.level});
    engine.Scenes().LoadScene("Intro");
    Loop(engine, script.get());
    bool scriptPassed = !script || script->EndRun();
    engine.Trace().Emit("quit");
    bool written = !m_screenshotFailed && (!trace || trace->Close());
    if (!scriptPassed) return 3;
    return written ? 0 : kUnwrittenOutput;
}

double GameApp::FrameSeconds(Engine& engine) {
    const PlayerSettings& settings = PlayerSettings::Of(engine);
    const bool vsync = settings.On(PlayerSettings::Value::VSync);
    if (m_window && vsync != m_vsync) {
        m_window->SetVsync(vsync);
        m_vsync = vsync;
    }
    if (float cap = settings.Get(PlayerSettings::Value::FrameCap); cap >= 1.0f) return 1.0 / cap;
    return vsync && !(m_window && m_window->VsyncEnabled()) ? kFallbackFrameSeconds : 0.0;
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
    if (int hertz = m_window->RefreshRate(); hertz > 0) engine.SetScreenRefreshRate(hertz);
    // Sound goes to a device only in windowed runs; without one the mixer runs silent. The device
    // opens on a thread while the first frames are drawn (SDL's video is up, so the two do not race).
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
        m_screenshotFailed = true;
        Log::Error("App: the screenshot " + m_options.screenshotPath + " could not be written");
    }
    // A picture was all that was asked for, unless --quit-after says how long to run.
    if (m_options.quitAfter < 0.0) engine.RequestQuit();
}

void GameApp::Loop(Engine& engine, ScriptRunner* script) {
    DesktopInput desktop;
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    engine.Subsystems().Get<Input>().AddSource(&desktop);
    engine.Subsystems().Get<Input>().AddSource(&touch);
    std::unique_ptr<WindowInputPump> pump;
    if (m_window) pump = std::make_unique<WindowInputPump>(*m_window, engine, desktop, touch);
    if (pump && kDeveloperBuild) AddDeveloperConsole(engine, *pump);

    auto nextFrame = std::chrono::steady_clock::now();
    StartupTimes startup;
    while (!engine.HasQuit()) {
        if (pump) pump->Pump();
        if (script) script->Tick();
        if (script && script->Failed()) engine.RequestQuit();
        if (StopSignals::Requested()) engine.RequestQuit();
        engine.Step();
        TakeScreenshotWhenDue(engine);
        if (m_window) m_window->SwapBuffers();
        if (m_window) m_placement.Remember(*m_window, SettingsSystem::Of(engine).Store());
        startup.AfterFrame(engine);
        if (m_options.quitAfter >= 0.0 && engine.Time().UnscaledTime() + 1e-9 >= m_options.quitAfter)
            engine.RequestQuit();
        if (m_options.headless) continue;
        if (double seconds = FrameSeconds(engine); seconds > 0.0) {
            nextFrame = std::max(nextFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(seconds)),
                                 std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.Subsystems().Get<Input>().RemoveSource(&desktop);
    engine.Subsystems().Get<Input>().RemoveSource(&touch);
}
