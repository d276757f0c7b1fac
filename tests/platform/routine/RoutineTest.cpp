/*
 * Exercises coroutines owned by a Behaviour, through a Host whose routines leave marks in its log
 * or counter. MakeHost loads a scene with one Host; a test then hands a coroutine to StartRoutine
 * and steps frames to see when the marks appear. StartRoutine runs the body up to its first wait
 * before returning, so opening marks are there without a step.
 */
#include "EngineFixture.h"

#include "platform/scene/Behaviour.h"

namespace {
struct Host : Behaviour {
    CallLog log;
    int counter = 0;

    // The tag is taken by value so that the coroutine frame keeps its own copy; a reference to the
    // caller's temporary string would dangle once the routine suspends.
    Routine WaitSeconds(double s, std::string tag) {
        log.Add(tag + ".begin");
        co_await Wait::Seconds(s);
        log.Add(tag + ".end");
    }
    Routine Child() {
        log.Add("child.begin");
        co_await Wait::Frame();
        log.Add("child.end");
    }
    Routine Parent() {
        log.Add("parent.begin");
        co_await Child();
        log.Add("parent.after");
    }
    Routine Counter() {
        for (;;) {
            ++counter;
            co_await Wait::Frame();
        }
    }
    Routine StopsItself() {
        log.Add("self.begin");
        StopAllRoutines();
        co_await Wait::Frame();
        log.Add("self.never");
    }
    Routine Phases() {
        co_await Wait::PhysicsStep();
        log.Add("physics");
        co_await Wait::EndOfFrame();
        log.Add("endofframe");
        co_await Wait::Until([this] { return counter >= 3; });
        log.Add("until");
    }
    void Update() override { log.Add("update"); }
};

class Routines : public EngineFixture {
protected:
    Host& MakeHost() {
        Host* host = nullptr;
        LoadAndStep("S", [&](Scene& s) { host = &s.CreateObject("host").AddComponent<Host>(); });
        return *host;
    }
};
} // namespace

TEST_F(Routines, SecondsWaitRunsInScaledTimeAndFreezesAtZero) {
    Host& host = MakeHost();
    host.StartRoutine(host.WaitSeconds(1.0, "w"));
    EXPECT_TRUE(host.log.Has("w.begin"));
    StepSeconds(0.5);
    engine.Time().SetTimeScale(0.0f);
    StepSeconds(5.0);
    EXPECT_FALSE(host.log.Has("w.end")) << "frozen time must not finish the wait";
    engine.Time().SetTimeScale(1.0f);
    StepSeconds(0.45);
    // Scaled time so far is 0.5 + 0 + 0.45 = 0.95 s, short of the 1.0 s wait; the next 0.06 s
    // brings it to 1.01.
    EXPECT_FALSE(host.log.Has("w.end"));
    StepSeconds(0.06);
    EXPECT_TRUE(host.log.Has("w.end"));
}

TEST_F(Routines, OneSecondWaitEndsOnTheSixtiethFrame) {
    Host& host = MakeHost();
    host.StartRoutine(host.WaitSeconds(1.0, "w"));
    Step(59);
    EXPECT_FALSE(host.log.Has("w.end"));
    Step();
    EXPECT_TRUE(host.log.Has("w.end"));
}

TEST_F(Routines, OwnerDestroyedMidWaitEndsTheRoutine) {
    Host& host = MakeHost();
    Ref<Host> ref(&host);
    host.StartRoutine(host.Counter());
    host.StartRoutine(host.WaitSeconds(0.1, "w"));
    EXPECT_EQ(engine.Routines().Count(), 2u);
    engine.Destroy(host.GetObject());
    // Twenty frames outlast the 0.1 s wait, but Counter loops for ever, so a count of zero shows
    // that losing the owner ended it.
    Step(20);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutines) {
    Host& host = MakeHost();
    host.StartRoutine(host.Counter());
    Step(2);
    int before = host.counter;
    host.GetObject().SetActive(false);
    host.GetObject().SetActive(true);
    Step(3);
    // Switching the object back on does not revive the old routine, which would have raised
    // counter in these three frames.
    EXPECT_EQ(host.counter, before);
    EXPECT_FALSE(host.StartRoutine(host.Counter()) == RoutineHandle{}) << "an active object starts routines again";
}

TEST_F(Routines, SubRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Host& host = MakeHost();
    host.log.calls.clear();
    host.StartRoutine(host.Parent());
    EXPECT_EQ(host.log.calls, (std::vector<std::string>{"parent.begin", "child.begin"}));
    Step();
    // One frame finishes both routines: the parent resumes in the step that ends its child, not a
    // frame later.
    EXPECT_TRUE(host.log.Has("child.end"));
    EXPECT_TRUE(host.log.Has("parent.after"));
}

TEST_F(Routines, StopAndStopAllEndRoutinesIncludingTheRunningOne) {
    Host& host = MakeHost();
    RoutineHandle a = host.StartRoutine(host.Counter());
    host.StartRoutine(host.WaitSeconds(10, "w"));
    host.StopRoutine(a);
    EXPECT_FALSE(host.IsRoutineRunning(a));
    EXPECT_EQ(engine.Routines().Count(), 1u);
    // The body calls StopAllRoutines during its first run, inside StartRoutine, and so ends both
    // itself and the ten-second wait.
    host.StartRoutine(host.StopsItself());
    Step(2);
    EXPECT_FALSE(host.log.Has("self.never"));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, PhysicsEndOfFrameAndUntilWaitsResumeInTheirPhases) {
    Host& host = MakeHost();
    host.StartRoutine(host.Counter());
    host.StartRoutine(host.Phases());
    host.log.calls.clear();
    Step();
    // The physics step comes before Update; the end of frame after it.
    std::vector<std::string> frame = {"physics", "update", "endofframe"};
    EXPECT_EQ(host.log.calls, frame);
    // Counter stands at 1 after StartRoutine and 2 after the first step, so counter >= 3 comes
    // true within these three frames.
    Step(3);
    EXPECT_TRUE(host.log.Has("until"));
}

TEST_F(Routines, InvokeAndInvokeRepeatingRunInScaledTime) {
    Host& host = MakeHost();
    int once = 0, repeats = 0;
    host.Invoke([&] { ++once; }, 0.5f);
    host.InvokeRepeating([&] { ++repeats; }, 0.0f, 0.25f);
    StepSeconds(1.01);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5); // at 0, 0.25, 0.5, 0.75, 1.0
    engine.Time().SetTimeScale(0.0f);
    StepSeconds(2.0);
    EXPECT_EQ(repeats, 5);
    host.CancelInvoke();
    engine.Time().SetTimeScale(1.0f);
    StepSeconds(1.0);
    EXPECT_EQ(repeats, 5);
}
