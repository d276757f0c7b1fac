/*
 * Checks when the steps queued by a scene builder run, and what happens to the loaded scene
 * meanwhile. ThreeSteps supplies a builder that writes to a shared call log, so a test can compare
 * the exact order of steps and of questions put to a wait. Two tests load that scene over an older
 * one, first built at once and then in steps, and the last drives a step queue with no engine
 * scene behind it.
 */
#include "EngineFixture.h"

#include "platform/scene/SceneLoadOperation.h"

#include <chrono>

namespace {
// A builder that makes "first", then queues "second", a wait on `ready`, and "third".
SceneManager::Builder ThreeSteps(CallLog& log, const bool& ready) {
    // The log, the flag and the scene are held by reference, so they must outlive the last queued
    // step; a test can therefore change `ready` after registering the builder.
    return [&log, &ready](Scene& s) {
        s.CreateObject("first");
        log.Add("builder");
        s.BuildSteps().Then([&log, &s] {
            s.CreateObject("second");
            log.Add("second");
        });
        s.BuildSteps().WaitFor([&log, &ready] {
            log.Add("asked");
            return ready;
        });
        s.BuildSteps().Then([&log, &s] {
            s.CreateObject("third");
            log.Add("third");
        });
    };
}
} // namespace

using SceneBuildStepsTest = EngineFixture;

TEST_F(SceneBuildStepsTest, BuiltAtOnceTheStepsRunInTheLoadFrameAndWaitsAreNotAsked) {
    // Stays false to the end, so "third" can run only if the wait is passed over.
    bool ready = false;
    LoadAndStep("Old", [](Scene& s) { s.CreateObject("old"); });
    LoadAndStep("New", ThreeSteps(log, ready));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"builder", "second", "third"}));
    EXPECT_EQ(engine.Find("old"), nullptr);
    EXPECT_NE(engine.Find("third"), nullptr);
}

// One step a frame (a zero budget); the loaded scene goes on until the new one is whole, for a load in
// the foreground and one in the background alike.
TEST_F(SceneBuildStepsTest, InStepsTheLoadedSceneGoesOnUntilTheLastStepHasRun) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        log.calls.clear();
        bool ready = false;
        // The second pass would otherwise load "Old" with steps still on from the first.
        engine.Scenes().SetBuildInSteps(false);
        LoadAndStep("Old", [](Scene& s) { s.CreateObject("old"); });
        engine.Scenes().SetBuildInSteps(true, std::chrono::steady_clock::duration::zero());
        engine.Scenes().Register("New", ThreeSteps(log, ready));
        std::shared_ptr<SceneLoadOperation> op;
        if (background) op = engine.Scenes().LoadSceneAsync("New");
        else engine.Scenes().LoadScene("New");

        Step();
        EXPECT_EQ(log.calls, (std::vector<std::string>{"builder"}));
        // The first frame runs "second"; the wait then answers false in the other two and keeps
        // its place.
        Step(3);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"builder", "second", "asked", "asked"}));
        EXPECT_NE(engine.Find("old"), nullptr) << "the old scene stays while the new one is built";
        if (op) {
            EXPECT_LT(op->progress, 0.9f);
        }
        ready = true;
        // A wait that answers true lets the next step run in the same frame, even with a zero
        // budget.
        Step();
        EXPECT_EQ(log.calls.back(), "third");
        EXPECT_EQ(engine.Find("old"), nullptr);
        EXPECT_NE(engine.Find("third"), nullptr);
        EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "New");
        if (op) {
            EXPECT_TRUE(op->isDone);
        }
    }
}

TEST_F(SceneBuildStepsTest, AStepMayQueueMoreAndABudgetRunsSeveralAFrame) {
    SceneBuildSteps steps;
    std::vector<int> ran;
    steps.Then([&] {
        ran.push_back(1);
        // Queued while 1 runs, so it goes behind 2, which is already waiting.
        steps.Then([&] { ran.push_back(3); });
    });
    steps.Then([&] { ran.push_back(2); });
    EXPECT_TRUE(steps.Advance(std::chrono::seconds(10)));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(steps.Empty());
}
