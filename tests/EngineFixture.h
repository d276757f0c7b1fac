#pragma once

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/// Records what happened, in order, for tests to compare.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
    bool Has(const std::string& s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }
};

/// An engine on a fixed 1/60 s clock with the standard subsystems and scenes built by the test.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(std::make_unique<FixedClock>(1.0 / 60.0)) {
        Log::SetConsoleEnabled(false);
        AddStandardSubsystems(engine);
    }
    ~EngineFixture() override { Log::SetConsoleEnabled(true); }

    /// Registers `name` with `build` and loads it (the load happens at the next Step).
    void Load(const std::string& name, std::function<void(Scene&)> build) {
        engine.Scenes().Register(name, std::move(build));
        engine.Scenes().LoadScene(name);
    }
    /// Loads a scene and runs its first frame.
    Scene& LoadAndStep(const std::string& name, std::function<void(Scene&)> build) {
        Load(name, std::move(build));
        engine.Step();
        return engine.Scenes().ActiveScene();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }
    /// Steps whole frames until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds) {
        double end = engine.Time().UnscaledTime() + seconds - 1e-9;
        while (engine.Time().UnscaledTime() < end) engine.Step();
    }

    /// Outlives the engine, so callbacks during teardown may still record.
    CallLog log;
    Engine engine;
};

