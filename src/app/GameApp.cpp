#include "app/GameApp.h"

#include "app/ScriptRunner.h"
#include "app/TraceWriter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/log/LogFile.h"
#include "platform/math/Random.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "scenes/SceneCatalog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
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
} // namespace

int GameApp::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Random::InitState(m_options.seed.value_or(ClockSeed()));
    LogFile logFile(LogFile::DefaultPath());

    std::unique_ptr<Clock> clock;
    if (m_options.headless) clock = std::make_unique<FixedClock>(1.0 / 60.0);
    else clock = std::make_unique<RealClock>();
    Engine engine(std::move(clock));

    std::unique_ptr<TraceWriter> trace;
    if (!m_options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(engine, m_options.tracePath);
        if (!trace->IsOpen()) return StartupFailure(logFile);
    }
    int logSink = Log::AddSink([&engine](LogLevel level, const std::string& text) {
        engine.Trace().Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    });

    std::string dataDir = m_options.dataDir.empty() ? SettingsStore::DefaultDirectory() : m_options.dataDir;
    Log::Info("App: Wickmaw " + Application::Version() + ", settings in " + (dataDir.empty() ? "memory" : dataDir));
    engine.SetStore(SettingsStore::Open(dataDir));

    if (!m_options.headless) Log::Info("App: this build has no window yet; the game runs without one (Ctrl+C quits)");
    // Sound goes to a device only in windowed runs; without one the mixer runs silent.
    if (!m_options.headless) engine.Subsystems().Get<AudioMixer>().OpenDevice();
    if (!m_options.screenshotPath.empty()) Log::Warning("App: this build cannot take screenshots yet; --screenshot ignored");

    std::unique_ptr<ScriptRunner> script;
    if (!m_options.scriptPath.empty()) {
        script = ScriptRunner::Load(engine, m_options.scriptPath);
        if (!script) {
            Log::RemoveSink(logSink);
            return StartupFailure(logFile);
        }
    }

    RegisterScenes(engine.Scenes(), StartOptions{m_options.level});
    engine.Scenes().LoadScene("Intro");

    constexpr double kFrameSeconds = 1.0 / 60.0;
    auto nextFrame = std::chrono::steady_clock::now();
    while (!engine.HasQuit()) {
        if (script) script->Tick();
        if (script && script->Failed()) engine.RequestQuit();
        if (g_interrupted) engine.RequestQuit();
        engine.Step();
        if (m_options.quitAfter >= 0.0 && engine.Time().UnscaledTime() + 1e-9 >= m_options.quitAfter) engine.RequestQuit();
        if (!m_options.headless) {
            // Without vsync, pace frames at 60 per second.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.Trace().Emit("quit");
    Log::RemoveSink(logSink);
    return script && script->Failed() ? 3 : 0;
}
