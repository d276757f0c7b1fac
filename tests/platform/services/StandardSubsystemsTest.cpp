/*
 * Registers one logging probe for each way code can hook into a frame, runs a single frame and
 * compares the shared call log with the expected order. The probes must be in place, and the log
 * cleared, before the measured step.
 */
#include "EngineFixture.h"

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/tween/TweenSystem.h"

namespace {
struct PhaseSource final : InputSource {
    explicit PhaseSource(CallLog& log) : log(log) {}
    void Contribute(InputFrame&) override { log.Add("input"); }
    CallLog& log;
};

struct PhaseSubsystem final : EngineSubsystem {
    explicit PhaseSubsystem(CallLog& log) : log(log) {}
    void Update() override { log.Add("subsystem.update"); }
    void Render() override { log.Add("subsystem.render"); }
    void RenderOverlay() override { log.Add("subsystem.overlay"); }
    CallLog& log;
};

struct PhaseBehaviour final : Behaviour {
    explicit PhaseBehaviour(CallLog& log) : log(log) {}
    void Update() override { log.Add("update"); }
    void OnGui(ImmediateGui&) override { log.Add("gui"); }
    CallLog& log;
};
} // namespace

using StandardSubsystems = EngineFixture;

// The engine core runs services only as subsystems; with the standard ones made first, a frame keeps its
// order: input, Update, delayed calls, tweens, later subsystems, render, render hook, GUI pass, overlays.
TEST_F(StandardSubsystems, KeepTheFrameOrder) {
    PhaseSource source(log);
    engine.Subsystems().Get<Input>().AddSource(&source);
    // Get makes the subsystem on this first request, passing it the log, so it comes after the
    // standard ones in the order.
    engine.Subsystems().Get<PhaseSubsystem>(log);
    engine.SetRenderHook([this] { log.Add("hook"); });
    PhaseBehaviour* host = nullptr;
    LoadAndStep("S", [&](Scene& s) { host = &s.CreateObject("host").AddComponent<PhaseBehaviour>(log); });
    float value = 0.0f;
    TweenManager& tweens = TweenSystem::Of(engine).Tweens();
    // Ten seconds long, so the tween is still running during the measured frame and reports an
    // update.
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f).OnUpdate([this] {
        log.Add("tween");
    });
    host->Invoke([this] { log.Add("invoke"); }, 0.0f);
    // Loading the scene already stepped the engine with the probes attached; those calls must not
    // count.
    log.calls.clear();
    Step();
    const std::vector<std::string> frame = {
        "input",
        "update",
        "invoke",
        "tween",
        "subsystem.update",
        "subsystem.render",
        "hook",
        "gui",
        "subsystem.overlay",
    };
    EXPECT_EQ(log.calls, frame);
    // The source is a local of this test, so its pointer is taken back before it goes out of
    // scope.
    engine.Subsystems().Get<Input>().RemoveSource(&source);
}
