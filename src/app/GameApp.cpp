#include "app/GameApp.h"

#include "app/DeveloperConsole.h"
#include "app/PlatformServices.h"
#include "app/ScriptRunner.h"
#include "app/StartupTimes.h"
#include "app/StopSignals.h"
#include "app/SystemFonts.h"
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
#include "platform/crash/CrashReporter.h"
#include "platform/log/Log.h"
#include "platform/log/LogFile.h"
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
#include "platform/services/WorkerThreads.h"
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
    // The cast keeps the low 32 bits, the part of the tick count that changes fastest.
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
    // Added before the console, whose Awake looks for this component on the same object.
    object.AddComponent<FPSDisplay>();
    Ref<DeveloperConsole> console = &object.AddComponent<DeveloperConsole>();
    // The filter keeps a Ref and tests it on every event; without a console it returns false and
    // the key goes on to the game.
    pump.SetKeyFilter([console](const WindowEvent& event) { return console && console->Handle(event); });
}

std::string ControllerMappingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is accepted, as the XDG rules ask; a relative or missing one falls
    // back to HOME. If that is not absolute either, the result is empty.
    if (config && config[0] == '/') return std::string(config) + "/wickmaw/gamecontrollerdb.txt";
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.config/wickmaw/gamecontrollerdb.txt" : std::string();
}
} // namespace

GameApp::GameApp(CommandLine options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
    m_pump.reset();
    m_script.reset();
    if (m_logSink >= 0) Log::RemoveSink(m_logSink);
    m_trace.reset();
    m_consoleTrace.reset();
    m_engine.reset();
    m_window.reset();
    Window::ShutDownSdl();
}

// Reports go beside the log, in the state folder.
void GameApp::InstallCrashReporter() {
    const std::string log = LogFile::DefaultPath();
    if (!log.empty()) CrashReporter::Install(std::filesystem::path(log).parent_path().string(), Application::Version());
}

int GameApp::Run() {
    StopSignals::Install();
    if (!Start()) return StartupFailure();
    m_nextFrame = std::chrono::steady_clock::now();
    while (Frame()) {
        if (!m_options.headless) Pace(FrameSeconds(*m_engine));
        else if (m_options.paced) Pace(kFallbackFrameSeconds);
    }
    return Finish();
}

bool GameApp::Start() {
    Random::InitState(m_options.seed.value_or(ClockSeed()));
    WorkerThreads::SetEnabled(!m_options.loadOnMainThread);
    // Lines stay in memory until the start has worked, so a failed start leaves no log behind.
    m_logFile = std::make_unique<LogFile>(LogFile::DefaultPath());
    InstallCrashReporter();
    if (!SystemFonts::Choose()) return false;
    ProgramBinaryCache::SetFolder(ProgramBinaryCache::DefaultFolder());
    // A headless picture needs the driver only at its time; it loads while the game starts.
    if (m_options.headless && !m_options.screenshotPath.empty()) Screenshot::LoadDriverAhead();

    std::unique_ptr<Clock> clock;
    if (m_options.headless || m_options.fixedStep) clock = std::make_unique<FixedClock>(1.0 / 60.0);
    else clock = std::make_unique<RealClock>();
    m_engine = std::make_unique<Engine>(std::move(clock));
    Engine& engine = *m_engine;
    AddStandardSubsystems(engine);
    if (m_options.width > 0) engine.SetScreenSize(m_options.width, m_options.height);

    if (!m_options.tracePath.empty()) {
        m_trace = std::make_unique<TraceWriter>(engine, m_options.tracePath);
        if (!m_trace->IsOpen()) return false;
    }
    if (m_options.consoleTrace) m_consoleTrace = TraceWriter::ToStandardOutput(engine, "wickmaw-trace ");
    m_logSink = Log::AddSink([&engine](LogLevel level, const std::string& text) {
        engine.Trace().Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    });

    if (!m_options.scriptPath.empty()) {
        m_script = ScriptRunner::Load(engine, m_options.scriptPath);
        if (!m_script) return false;
    }
    if (!m_options.headless && !OpenPresentation(engine)) {
        Log::Error("App: no window could be opened (is there a display?); use --headless to run without one");
        return false;
    }

    // Started: from here on the run keeps its log and its settings.
    m_logFile->Open();
    CrashReporter::AnnounceLastCrash();
    std::string dataDir = m_options.dataDir.empty() ? SettingsStore::DefaultDirectory() : m_options.dataDir;
    Log::Info("App: Wickmaw " + Application::Version() + ", settings in " + (dataDir.empty() ? "memory" : dataDir));
    SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dataDir));
    engine.Assets().Get<ActionBindings>().ReadOverrides(SettingsSystem::Of(engine).Store());
    PlayerSettings::Of(engine).Load(SettingsSystem::Of(engine).Store());
    PlayerSettings::Of(engine).Apply(engine);
    // The stored quality level, window mode and size are read once the run's own settings are open.
    if (m_window && m_options.phone) QualityLevelSetting::Restore(engine, [] { return QualityLevel::Low; });
    else if (m_window) QualityLevelSetting::Restore(engine, &QualityProbe::Pick);
    if (m_window) m_placement.Restore(*m_window, SettingsSystem::Of(engine).Store(), m_options);
    InstallNativeBridge(engine);
    InstallPlatformServices(engine, m_options.headless);

    // The first scene's sounds render on workers while the intro shows (or are read from the cache);
    // each scene asks for its own, so only the ones in use take memory. The browser keeps no sound
    // cache: its files would be in memory, gone with the page, and the workers' writes to them go
    // through the main thread while a level loads.
    if (!Application::kInBrowser) ClipTable::Library(engine).CacheOnDisk(SoundCache::DefaultDirectory());
    engine.Subsystems().Get<NavMesh>().CacheOnDisk(NavMeshDiskCache::DefaultDirectory());
    if (m_options.level > 0) ClipTable::Prepare(engine, ClipTable::Registry::GamePlay, m_options.level);
    else ClipTable::Prepare(engine, ClipTable::Registry::MainMenu);
    RegisterScenes(engine.Scenes(), StartOptions{m_options.level});
    // The page must get every frame back soon: a scene is built a share a frame while the last one draws.
    engine.Scenes().SetBuildInSteps(Application::kInBrowser);
    engine.Scenes().LoadScene("Intro");
    AddInputSources(engine);
    return true;
}

bool GameApp::Frame() {
    Engine& engine = *m_engine;
    if (engine.HasQuit()) return false;
    if (m_pump) m_pump->Pump();
    if (m_script) m_script->Tick();
    if (m_script && m_script->Failed()) engine.RequestQuit();
    if (StopSignals::Requested()) engine.RequestQuit();
    const auto stepStart = std::chrono::steady_clock::now();
    engine.Step();
    if (m_options.frameStats) m_frameStats.Add(engine, std::chrono::steady_clock::now() - stepStart);
    TakeScreenshotWhenDue(engine);
    if (m_window) m_window->SwapBuffers();
    if (m_window) m_placement.Remember(*m_window, SettingsSystem::Of(engine).Store());
    m_startup.AfterFrame(engine);
    if (m_options.quitAfter >= 0.0 && engine.Time().UnscaledTime() + 1e-9 >= m_options.quitAfter)
        engine.RequestQuit();
    return !engine.HasQuit();
}

int GameApp::Finish() {
    RemoveInputSources(*m_engine);
    bool scriptPassed = !m_script || m_script->EndRun();
    m_engine->Trace().Emit("quit");
    bool written = !m_screenshotFailed && (!m_trace || m_trace->Close());
    if (!scriptPassed) return 3;
    return written ? 0 : kUnwrittenOutput;
}

void GameApp::Pace(double seconds) {
    if (seconds > 0.0) {
        m_nextFrame = std::max(m_nextFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(seconds)),
                               std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        std::this_thread::sleep_until(m_nextFrame);
    }
}

// Returns the time to keep between frames in seconds, or 0 when the loop should not wait. The
// stored vsync setting is compared with the last one applied, so the window is told only about
// changes.
double GameApp::FrameSeconds(Engine& engine) {
    const PlayerSettings& settings = PlayerSettings::Of(engine);
    const bool vsync = settings.On(PlayerSettings::Value::VSync);
    if (m_window && vsync != m_vsync) {
        m_window->SetVsync(vsync);
        m_vsync = vsync;
    }
    // The cap comes before the vsync rule: a cap of 30 gives about 0.033 seconds. Values below 1
    // mean no cap, which also keeps the division away from zero.
    if (float cap = settings.Get(PlayerSettings::Value::FrameCap); cap >= 1.0f) return 1.0 / cap;
    // With vsync working, the buffer swap does the waiting, so no sleep is added. With vsync
    // switched off and no cap, frames run freely.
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
    // A rate that is not positive is ignored, and the engine keeps the value it has.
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
    // The flag is copied into the second callback because it is a local that ends with this
    // function; the engine is held by reference.
    engine.Assets().Get<NativePlatform>().java = std::make_unique<DesktopJavaBridge>(
        [&engine](const std::string& text, bool isLong) { engine.Subsystems().Get<ToastOverlay>().Show(text, isLong); },
        [windowed](const std::string& text) {
            // Without a window the text goes to the log and the call still reports success.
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

void GameApp::AddInputSources(Engine& engine) {
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    engine.Subsystems().Get<Input>().AddSource(&m_desktop);
    engine.Subsystems().Get<Input>().AddSource(&touch);
    if (m_window) m_pump = std::make_unique<WindowInputPump>(*m_window, engine, m_desktop, touch);
    if (m_pump && kDeveloperBuild) AddDeveloperConsole(engine, *m_pump);
}

void GameApp::RemoveInputSources(Engine& engine) {
    engine.Subsystems().Get<Input>().RemoveSource(&m_desktop);
    engine.Subsystems().Get<Input>().RemoveSource(&engine.Assets().Get<TouchControls>());
}
