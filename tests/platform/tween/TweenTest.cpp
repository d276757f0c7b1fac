/*
 * Checks single tweens on a TweenManager that is stepped by hand: easing, delay, loops, start and
 * end values, callbacks, killing, links and handling of bad input. A tween reads and writes its
 * value through a getter and setter, mostly bound to one float in the fixture, and values change
 * in Update unless From or a completing call writes them at once. Handles stay usable after their
 * tween or manager is gone, and calls on them then do nothing. Tests that leave tweens running
 * kill them before reusing the shared float.
 */
#include "platform/log/LogRecorder.h"
#include "platform/scene/EngineObject.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Leaves easing at the manager's default, so tests that check values midway set an ease
    // themselves. Every tween from here writes the same float, so two running together overwrite
    // each other.
    TweenHandle FloatTo(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    /// Values after each of `steps` updates of `dt`.
    std::vector<float> Run(int steps, float dt) {
        std::vector<float> seen;
        for (int i = 0; i < steps; ++i) {
            tweens.Update(dt);
            seen.push_back(value);
        }
        return seen;
    }

    TweenManager tweens;
    float value = 0.0f;
};

// An engine object that can be destroyed in the middle of a test, for checking what happens to
// tweens linked to it.
struct Prop : EngineObject {
    float alpha = 0.0f;
};

} // namespace

TEST_F(TweenTest, FloatTweenOverFixedSteps) {
    struct Case {
        Ease ease;
        std::vector<float> values; // after each 0.25 s step of a 0 -> 10 tween over 1 s
    };
    // Each list has a fifth step past the end to check that the value holds. Quarter points of the
    // quadratic curves: InQuad at 0.25 is 0.0625, so 0.625 of 10, and OutQuad is 1 - 0.75 * 0.75 =
    // 0.4375, so 4.375.
    const Case cases[] = {
        {Ease::Linear, {2.5f, 5.0f, 7.5f, 10.0f, 10.0f}},
        {Ease::InQuad, {0.625f, 2.5f, 5.625f, 10.0f, 10.0f}},
        {tweens.DefaultEase(), {4.375f, 7.5f, 9.375f, 10.0f, 10.0f}}, // OutQuad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        value = 0.0f;
        TweenHandle h = FloatTo(10.0f, 1.0f).SetEase(c.ease);
        EXPECT_EQ(value, 0.0f) << "nothing moves before the first Update";
        EXPECT_EQ(tweens.TweenCount(), 1);
        std::vector<float> seen = Run(5, 0.25f);
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.values[i], 1e-5f) << "step " << i;
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(tweens.TweenCount(), 0);
    }
}

TEST_F(TweenTest, StartValueIsReadWhenPlayBegins) {
    // The start is read when the delay ends, not at creation, so it is 4. The second step leaves
    // 0.25 s of play: 4 + (10 - 4) * 0.25 = 5.5.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 2.0f;
    tweens.Update(0.25f);
    value = 4.0f;        // changed during the delay
    tweens.Update(0.5f); // delay ends with 0.25 s to spare
    EXPECT_NEAR(value, 5.5f, 1e-5f);
}

TEST_F(TweenTest, DelayHoldsThenStartsOnce) {
    int starts = 0;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    tweens.Update(0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(starts, 0);
    tweens.Update(0.25f); // delay ends exactly
    // OnStart fires when the delay runs out even though no play time is left in the step, so the
    // value has not moved yet. Later steps must not fire it again.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Run(2, 0.5f), (std::vector<float>{5.0f, 10.0f}));
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, Loops) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values; // after each 0.5 s step of a linear 0 -> 10 tween over 1 s
        bool activeAfter;
    };
    // At the 1 s mark a restarting tween already shows the next loop's start, 0, while its last
    // loop stays at 10. A yoyo ends on the side its loop count gives: 0 after two loops, 10 after
    // three.
    const Case cases[] = {
        {2, LoopType::Restart, {5, 0, 5, 10, 10}, false},
        {2, LoopType::Yoyo, {5, 10, 5, 0, 0}, false},
        {3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 10}, false},
        {-1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0}, true},
        {-1, LoopType::Restart, {5, 0, 5, 0, 5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        // The endless cases are still running when their turn is over and would keep writing the
        // shared float during the next case.
        tweens.KillAll();
        value = 0.0f;
        TweenHandle h = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        std::vector<float> seen = Run(static_cast<int>(c.values.size()), 0.5f);
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.values[i], 1e-5f) << "step " << i;
        EXPECT_EQ(h.IsActive(), c.activeAfter);
    }
}

// The return leg of a yoyo is the curve mirrored in time: an out-expo fade holds near full and drops at
// the end, rather than dropping fast at first.
TEST_F(TweenTest, YoyoMirrorsTimeNotValue) {
    FloatTo(1.0f, 1.0f).SetEase(Ease::OutExpo).SetLoops(2, LoopType::Yoyo);
    // 1.25 s is 0.25 s into the return leg, so the curve is read at 0.75: 1 - 2^-7.5, about 0.994.
    // After 1.95 s it is read at 0.05, giving 1 - 2^-0.5, about 0.29.
    tweens.Update(1.25f);
    EXPECT_NEAR(value, 1.0f - std::exp2(-7.5f), 1e-5f);
    tweens.Update(0.7f);
    EXPECT_NEAR(value, 1.0f - std::exp2(-0.5f), 1e-5f);
}

TEST_F(TweenTest, FromIsAppliedAtOnce) {
    value = 3.0f;
    // From without a value swaps the ends: the float jumps to 10 and plays back to the 3 it held,
    // passing 6.5 halfway.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 10.0f);
    tweens.Update(0.5f);
    EXPECT_NEAR(value, 6.5f, 1e-5f);
    tweens.Update(0.5f);
    EXPECT_EQ(value, 3.0f);

    // The explicit start shows at once and holds through the 2 s delay. The 2.5 s step then leaves
    // 0.5 s of play.
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).From(0.0f).SetDelay(2.0f);
    EXPECT_EQ(value, 0.0f);
    tweens.Update(2.5f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    value = 2.0f;
    // The offset is added to the value the tween starts from, so 2 + 5 ends at 7.
    FloatTo(5.0f, 1.0f).SetRelative();
    tweens.Update(1.0f);
    EXPECT_EQ(value, 7.0f);

    FloatTo(5.0f, 1.0f).SetEase(Ease::Linear).SetRelative().From(); // from 7 + 5 back to 7
    EXPECT_EQ(value, 12.0f);
    tweens.Update(0.5f);
    EXPECT_NEAR(value, 9.5f, 1e-5f);
}

TEST_F(TweenTest, CallbacksFireTheRightNumberOfTimes) {
    int starts = 0, updates = 0, completes = 0;
    float valueAtComplete = -1.0f;
    TweenHandle h =
        FloatTo(1.0f, 1.0f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completes;
            valueAtComplete = value;
        });
    Run(6, 0.25f);
    EXPECT_EQ(starts, 1);
    // Six steps run but the tween ends on the fourth, and that last step still counts as an
    // update.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    // The final value is written before OnComplete runs, so a callback can rely on seeing the end
    // state.
    EXPECT_EQ(valueAtComplete, 1.0f);
    // The tween has already finished, so both calls find nothing to do and OnComplete does not
    // fire again.
    h.Complete();
    h.Kill(true);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnNextUpdate) {
    int completes = 0;
    // With no duration, endless looping would never let an Update finish. The tween goes straight
    // to its end and completes once, though still not before the next Update.
    FloatTo(4.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    EXPECT_EQ(value, 0.0f);
    tweens.Update(0.016f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.TweenCount(), 0);
}

TEST_F(TweenTest, CompleteAndKillWithComplete) {
    int completes = 0;
    TweenHandle a = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completes; });
    tweens.Update(0.25f);
    // Passing true makes the kill finish the tween first: the value jumps from partway to 10 and
    // OnComplete fires.
    a.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(a.IsActive());

    // Endless: ends at the end of the loop under way (the second, a return leg, back at the start).
    TweenHandle b = FloatTo(0.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    tweens.Update(1.5f);
    b.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsOnTheNextUpdate) {
    float other = 0.0f;
    FloatTo(1.0f, 0.5f).OnComplete([&] {
        tweens.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    });
    tweens.Update(0.5f);
    // The new tween is counted at once but gets no time from the Update that created it. Its first
    // 0.25 s comes from the next one.
    EXPECT_EQ(other, 0.0f);
    EXPECT_EQ(tweens.TweenCount(), 1);
    tweens.Update(0.25f);
    EXPECT_NEAR(other, 2.5f, 1e-5f);
}

TEST_F(TweenTest, KillFromInsideCallbacks) {
    float killer = 0.0f, victimValue = 0.0f;
    int completes = 0;
    // Handles are declared before the tweens because the callbacks capture them by reference.
    // Tweens take their turn in creation order, so the victim, made last, is killed before it
    // first moves.
    TweenHandle self;
    self = FloatTo(10.0f, 1.0f).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completes; });
    TweenHandle victim;
    tweens.To([&] { return killer; }, [&](float v) { killer = v; }, 10.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
    });
    victim = tweens.To([&] { return victimValue; }, [&](float v) { victimValue = v; }, 10.0f, 1.0f);

    tweens.Update(0.25f);
    const float afterFirst = value;
    // OnUpdate runs after the value is written, so the tween that kills itself keeps the progress
    // of its only step.
    EXPECT_GT(afterFirst, 0.0f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(victimValue, 0.0f) << "killed before its turn in this Update";
    EXPECT_EQ(tweens.TweenCount(), 1);
    tweens.Update(2.0f);
    EXPECT_EQ(value, afterFirst);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(victimValue, 0.0f);
    EXPECT_EQ(killer, 10.0f);

    // Killing everything from a callback also takes tweens made earlier in the same Update.
    tweens.KillAll();
    float untouched = 0.0f;
    FloatTo(1.0f, 1.0f).OnUpdate([&] {
        tweens.KillAll();
        FloatTo(1.0f, 1.0f); // made after the kill: survives, starts next Update
    });
    tweens.To([&] { return untouched; }, [&](float v) { untouched = v; }, 1.0f, 1.0f);
    tweens.Update(0.5f);
    EXPECT_EQ(untouched, 0.0f);
    // The one left is the tween made after the kill inside the callback.
    EXPECT_EQ(tweens.TweenCount(), 1);
}

TEST_F(TweenTest, LinkedObjectDestroyedEndsTweenWithoutCallbacks) {
    auto prop = std::make_unique<Prop>();
    Prop* raw = prop.get();
    int sets = 0, callbacks = 0;
    TweenHandle h = tweens
                        .To([raw] { return raw->alpha; },
                            [raw, &sets](float v) {
                                raw->alpha = v;
                                ++sets;
                            },
                            1.0f, 1.0f)
                        .SetLink(*prop)
                        .OnUpdate([&] { ++callbacks; })
                        .OnComplete([&] { ++callbacks; });
    tweens.Update(0.25f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(callbacks, 1);

    prop.reset();
    // Destroying the object ends the tween right away: the handle and the count both change before
    // another Update runs.
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.TweenCount(), 0);
    tweens.Update(0.25f);
    h.Complete(); // would call the setter on the destroyed prop
    tweens.Update(1.0f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.TweenCount(), 0);
}

TEST_F(TweenTest, KillByTargetId) {
    Prop prop;
    FloatTo(1.0f, 1.0f).SetLink(prop);
    // A link and an explicit target id both make a tween findable by that id, so the first Kill
    // takes two. The second finds none, and the tween with the neighbouring id is untouched.
    FloatTo(1.0f, 1.0f).SetTarget(prop.InstanceId());
    TweenHandle other = FloatTo(1.0f, 1.0f).SetTarget(prop.InstanceId() + 1);
    tweens.Update(0.1f);
    EXPECT_EQ(tweens.Kill(prop.InstanceId()), 2);
    EXPECT_EQ(tweens.Kill(prop.InstanceId()), 0);
    EXPECT_EQ(tweens.TweenCount(), 1);
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, PauseScaledAndUnscaledTime) {
    TweenHandle h = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    float clock = 0.0f;
    tweens.To([&] { return clock; }, [&](float v) { clock = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);

    tweens.Update(0.0f, 0.5f); // time scale 0
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(clock, 5.0f, 1e-5f);

    tweens.Update(0.25f);
    // Pausing stops progress without ending the tween: still active, not playing. The paused 0.25
    // s is not made up afterwards, so the value goes from 2.5 to 5.
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    tweens.Update(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    h.Play();
    tweens.Update(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

TEST_F(TweenTest, MultiFloatTweenLerpsEachComponent) {
    TweenValue colour{0.0f, 1.0f, 0.0f, 0.0f};
    // The count of 3 limits the tween to the first three components, so the fourth stays 0
    // although its end value is 9.
    tweens
        .To([&] { return colour; }, [&](const TweenValue& v) { colour = v; }, 3,
            TweenValue{1.0f, 0.0f, 0.5f, 9.0f}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.Update(0.5f);
    EXPECT_EQ(colour, (TweenValue{0.5f, 0.5f, 0.25f, 0.0f}));
}

TEST_F(TweenTest, HandleOutlivesItsManager) {
    TweenHandle h;
    {
        TweenManager local;
        h = local.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(h.IsActive());
    }
    // Destroying the manager ends its tweens, and the handle can tell. The chained calls that
    // follow must be harmless with no manager behind them.
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::InBack).Kill(true);
}

TEST_F(TweenTest, BadInputWarnsAndFallsBack) {
    Log::SetConsoleEnabled(false);
    LogRecorder log;
    // A missing getter yields an inactive handle and no tween, which accounts for the first of the
    // four warnings.
    EXPECT_FALSE(tweens
                     .To(
                         nullptr, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_EQ(tweens.TweenCount(), 0);

    // Negative duration, zero loops and negative delay warn once each. Neither time holds the
    // tween back, so the first short step takes it to 10 and ends it.
    TweenHandle h = FloatTo(10.0f, -1.0f).SetLoops(0).SetDelay(-2.0f);
    tweens.Update(0.01f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.rfind("Tween: ", 0), 0u) << line.text;
}
