/*
 * Drives a TweenManager by hand through Update and checks how its sequences lay entries out in
 * time, play them and end. Each test builds a sequence from tweens, intervals and callbacks before
 * the first Update, since a started sequence takes no more entries. The tests then advance time
 * and compare tweened locals, or the names that callbacks pushed into a shared list. That list is
 * how firing order is checked, so tests with several runs clear it between them. Time moves only
 * through Update or Complete, so no real clock is involved.
 */
#include "platform/log/LogRecorder.h"
#include "platform/scene/EngineObject.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Getter and setter hold the target by reference, so the float has to outlive each Update that
    // still plays the tween. Linear easing keeps expected values simple: 0 to 10 over 1 s reads
    // 2.5 after 0.25 s.
    TweenHandle Linear(float& target, float end, float duration) {
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The name is captured by value because callers pass temporaries. The callback runs later,
    // from inside Update or Complete, and appends to the fixture's list.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { order.push_back(name); };
    }

    TweenManager tweens;
    std::vector<std::string> order;
};

struct Prop : EngineObject {
    float alpha = 0.0f;
};

using Names = std::vector<std::string>;

} // namespace

// Two fading lines built in the sequence's creation frame, each with its own delay: the second starts
// its delay where the first one's fade-out ends.
TEST_F(SequenceTest, EntriesAddedInCreationFramePlayInOrder) {
    float opacity = 0.5f;
    std::string text;
    // One entry lasts its delay plus both yoyo legs: 1 + 2 * 3 = 7 s for the first line and 1 + 2
    // * 2 = 5 s for the second, which gives the 12 s total below.
    const auto line = [&](const std::string& message, float duration) {
        return tweens.To([&] { return opacity; }, [&](float v) { opacity = v; }, 1.0f, duration)
            .From(0.0f)
            .SetEase(Ease::OutExpo)
            .SetLoops(2, LoopType::Yoyo)
            .SetDelay(1.0f)
            .OnStart([&text, message] { text = message; });
    };
    int completes = 0;
    SequenceHandle seq = tweens.Sequence().OnComplete([&] { ++completes; });
    TweenHandle first = line("thirst", 3.0f);
    // From(0) writes the start value while the tween is being built, so the 0.5 is gone before any
    // Update and before the tween joins the sequence.
    EXPECT_EQ(opacity, 0.0f);
    seq.Append(first);
    seq.Append(line("water", 2.0f));
    EXPECT_FLOAT_EQ(seq.Duration(), 12.0f);

    struct Check {
        float time, opacity;
        const char* text;
    };
    // At 5.5 s the first line is 1.5 s into its 3 s return leg, so the curve is read at 0.5: 1 -
    // 2^-5 = 0.96875. At 7.5 s the second line is still in its delay, so the old text stays until
    // 8 s.
    const Check checks[] = {
        {0.5f, 0.0f, ""},           {1.0f, 0.0f, "thirst"}, {4.0f, 1.0f, "thirst"},
        {5.5f, 0.96875f, "thirst"}, {7.0f, 0.0f, "thirst"}, {7.5f, 0.0f, "thirst"},
        {8.0f, 0.0f, "water"},      {10.0f, 1.0f, "water"}, {12.0f, 0.0f, "water"},
    };
    float time = 0.0f;
    for (const Check& c : checks) {
        // Steps of 0.5 add up exactly in binary floating point, so this comparison lands on each
        // check time with no drift.
        while (time < c.time) {
            tweens.Update(0.5f);
            time += 0.5f;
        }
        EXPECT_NEAR(opacity, c.opacity, 1e-5f) << "at " << c.time;
        EXPECT_EQ(text, c.text) << "at " << c.time;
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(tweens.TweenCount(), 0);
}

// Covers both sides of the joining rule: a sequence is open only until its first Update, and a
// tween can join only in the frame it was made and only once.
TEST_F(SequenceTest, EntriesAfterStartAreRefused) {
    Log::SetConsoleEnabled(false);
    float a = 0.0f, b = 0.0f, c = 0.0f;
    SequenceHandle seq = tweens.Sequence().Append(Linear(a, 10.0f, 1.0f));
    EXPECT_TRUE(seq.AcceptsEntries());
    tweens.Update(0.25f);
    EXPECT_FALSE(seq.AcceptsEntries());

    LogRecorder log;
    TweenHandle late = Linear(b, 10.0f, 1.0f);
    // Each of the three calls is refused with its own warning and still returns the handle, so the
    // chain goes on. Duration stays at 1 s because neither the tween nor the 5 s interval was
    // added.
    seq.Append(late).AppendCallback(Mark("late")).AppendInterval(5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    tweens.Update(0.5f);
    EXPECT_NEAR(b, 5.0f, 1e-5f) << "a refused tween plays on its own";
    // 0.25 s before the refused calls plus 0.5 s after them puts the first tween at 7.5, so the
    // refusals did not disturb the running sequence.
    EXPECT_NEAR(a, 7.5f, 1e-5f);

    // Only a tween made this frame, and in no other sequence, can join.
    log.Clear();
    TweenHandle inSequence = Linear(c, 1.0f, 1.0f);
    // The first Append succeeds. The second is refused because the tween is already in a sequence,
    // and the third because the late tween has been through an Update: two warnings, and the
    // length stays 1 s.
    SequenceHandle other = tweens.Sequence().Append(inSequence).Append(inSequence).Append(late);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    tweens.Update(1.0f);
    // The refused callback was dropped rather than postponed. It would have pushed its name by
    // now.
    EXPECT_TRUE(order.empty());
}

// With no entries the length is zero, yet the sequence stays active until an Update reaches it.
// That leaves the creating code the rest of the frame to add entries.
TEST_F(SequenceTest, EmptySequenceEndsOnFirstUpdate) {
    int completes = 0;
    SequenceHandle seq = tweens.Sequence().OnComplete([&] { ++completes; });
    EXPECT_TRUE(seq.IsActive());
    tweens.Update(0.016f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(seq.AcceptsEntries());
}

TEST_F(SequenceTest, LayoutOfEntries) {
    Log::SetConsoleEnabled(false);
    float v = 0.0f;
    struct Case {
        const char* name;
        std::function<void(SequenceHandle&)> build;
        float duration;
    };
    // Only the computed length matters here, so no case is ever updated. Join starts alongside
    // earlier work instead of after it, so 1 s joined by 2 s gives 2 s. An endless tween counts as
    // a single loop, since otherwise the length would have no end. Joining after the interval
    // gives 3 s, where starting at the end would give 4 s.
    const Case cases[] = {
        {"join overlaps", [&](SequenceHandle& s) { s.Append(Linear(v, 1, 1)).Join(Linear(v, 1, 2)); }, 2.0f},
        {"delay counts", [&](SequenceHandle& s) { s.Append(Linear(v, 1, 1).SetDelay(0.5f)); }, 1.5f},
        {"loops count", [&](SequenceHandle& s) { s.Append(Linear(v, 1, 1).SetLoops(3)); }, 3.0f},
        {"endless plays once", [&](SequenceHandle& s) { s.Append(Linear(v, 1, 1).SetLoops(-1)); }, 1.0f},
        {"interval", [&](SequenceHandle& s) { s.AppendInterval(1.0f).Append(Linear(v, 1, 1)); }, 2.0f},
        {"insert past end",
         [&](SequenceHandle& s) { s.Append(Linear(v, 1, 1)).Insert(3.0f, Linear(v, 1, 1)); }, 4.0f},
        {"join after interval",
         [&](SequenceHandle& s) { s.Append(Linear(v, 1, 1)).AppendInterval(2.0f).Join(Linear(v, 1, 1)); },
         3.0f},
        {"callbacks", [&](SequenceHandle& s) { s.AppendCallback([] {}).InsertCallback(5.0f, [] {}); }, 5.0f},
    };
    for (const Case& c : cases) {
        SequenceHandle s = tweens.Sequence();
        c.build(s);
        EXPECT_FLOAT_EQ(s.Duration(), c.duration) << c.name;
    }
}

TEST_F(SequenceTest, JoinedTweensPlayTogether) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    tweens.Sequence()
        .Append(Linear(a, 10.0f, 1.0f))
        .Join(Linear(b, 10.0f, 1.0f))
        .Append(Linear(c, 10.0f, 1.0f));
    tweens.Update(0.5f);
    EXPECT_EQ((std::vector<float>{a, b, c}), (std::vector<float>{5.0f, 5.0f, 0.0f}));
    // The total is now 1.5 s. The joined pair ended at 1 s, and the half second left over in this
    // step carries into the third tween, putting it at 5.
    tweens.Update(1.0f);
    EXPECT_EQ((std::vector<float>{a, b, c}), (std::vector<float>{10.0f, 10.0f, 5.0f}));
}

// At one time, tweens that were running end first; then callbacks and starts in the order they were added.
TEST_F(SequenceTest, CallbacksAtEqualTimesKeepInsertionOrder) {
    float v = 0.0f;
    // The entry added first sits at 1 s, so the timeline is already 1 s long and the last
    // AppendCallback also lands at 1 s. Three callbacks and the tween's end then share one moment.
    tweens.Sequence()
        .InsertCallback(1.0f, Mark("a"))
        .Insert(0.0f, Linear(v, 1.0f, 1.0f).OnComplete(Mark("tween end")))
        .InsertCallback(0.5f, Mark("early"))
        .InsertCallback(1.0f, Mark("b"))
        .AppendCallback(Mark("c"));
    tweens.Update(0.5f);
    EXPECT_EQ(order, Names{"early"});
    tweens.Update(0.5f);
    EXPECT_EQ(order, (Names{"early", "tween end", "a", "b", "c"}));
}

// A single step across the whole timeline must behave like many small ones. By time the entries
// are: the first callback and tween at 0, the inserted tween from 0.25 to 0.75, "mid" at 0.5, "b"
// at 1 and "c" at 2.
TEST_F(SequenceTest, BigDeltaOrCompleteFiresEverythingInOrder) {
    for (bool viaComplete : {false, true}) {
        SCOPED_TRACE(viaComplete ? "Complete" : "one big Update");
        order.clear();
        float a = 0.0f, b = 0.0f, aAtMid = -1.0f;
        SequenceHandle seq =
            tweens.Sequence()
                .AppendCallback(Mark("a"))
                .Append(Linear(a, 1.0f, 1.0f).OnStart(Mark("start")).OnComplete(Mark("end")))
                .AppendCallback(Mark("b"))
                .AppendInterval(1.0f)
                .AppendCallback(Mark("c"))
                .InsertCallback(0.5f,
                                [&] {
                                    order.push_back("mid");
                                    aAtMid = a;
                                })
                .Insert(0.25f, Linear(b, 1.0f, 0.5f).OnStart(Mark("s2")).OnComplete(Mark("e2")))
                .OnComplete(Mark("done"));
        if (viaComplete) {
            seq.Complete();
        } else {
            tweens.Update(10.0f);
        }
        const Names expected{"a", "start", "s2", "mid", "e2", "end", "b", "c", "done"};
        EXPECT_EQ(order, expected);
        EXPECT_NEAR(aAtMid, 0.5f, 1e-5f) << "a callback sees the timeline at its own time";
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 1.0f);
        // A further Update must add nothing: the finished sequence has left the manager, so no
        // callback fires twice.
        tweens.Update(10.0f);
        EXPECT_EQ(order, expected);
    }
}

TEST_F(SequenceTest, LoopsFireEachCallbackOncePerLoop) {
    struct Case {
        int loops;
        LoopType type;
        float valueAt1_25; // of a linear 0 -> 10 tween on the second half of the 1 s timeline
        Names order;
    };
    // The tween covers 0.5 to 1 s of each loop. At 1.25 s a restarted loop is at 0.25 s, before
    // the tween, so the value is back at 0. A yoyo loop is walking back at 0.75 s, halfway through
    // the tween, so it is 5. On the way back callbacks fire in reverse, which puts two "b"
    // together at the turn.
    const Case cases[] = {
        {2, LoopType::Restart, 0.0f, {"a", "b", "a", "b", "done"}}, // rewound, waiting for its turn
        {2, LoopType::Yoyo, 5.0f, {"a", "b", "b", "a", "done"}},    // walking back through it
        {3, LoopType::Yoyo, 5.0f, {"a", "b", "b", "a", "a", "b", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        order.clear();
        float v = 0.0f;
        tweens.Sequence()
            .InsertCallback(0.0f, Mark("a"))
            .AppendInterval(0.5f)
            .Append(Linear(v, 10.0f, 0.5f))
            .AppendCallback(Mark("b"))
            .SetLoops(c.loops, c.type)
            .OnComplete(Mark("done"));
        tweens.Update(1.25f);
        EXPECT_NEAR(v, c.valueAt1_25, 1e-5f);
        tweens.Update(10.0f);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(SequenceTest, KilledFromItsOwnCallback) {
    float v = 0.0f;
    // The handle is declared first because the callback captures it by reference and uses it only
    // once Update runs, after the assignment.
    SequenceHandle seq;
    seq = tweens.Sequence()
              .AppendCallback([&] {
                  order.push_back("a");
                  seq.Kill();
              })
              .AppendCallback(Mark("b"))
              .Append(Linear(v, 1.0f, 1.0f))
              .OnComplete(Mark("done"));
    // This step would cover the whole timeline, but the kill takes effect inside it: later entries
    // are skipped, the tween does not write, and OnComplete stays silent.
    tweens.Update(10.0f);
    EXPECT_EQ(order, Names{"a"});
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(seq.IsActive());

    // KillAll from a tween inside a sequence stops the sequence and everything else.
    order.clear();
    float w = 0.0f;
    tweens.Sequence()
        .Append(Linear(v, 1.0f, 1.0f).OnStart([&] { tweens.KillAll(); }))
        .AppendCallback(Mark("b"));
    // This separate tween was made after the sequence, so its turn in the Update comes later.
    // KillAll removes it before it writes anything.
    Linear(w, 1.0f, 1.0f);
    tweens.Update(10.0f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(tweens.TweenCount(), 0);
}

TEST_F(SequenceTest, LinkedObjectsDestroyed) {
    // A linked tween inside a sequence drops out; the sequence plays on.
    auto prop = std::make_unique<Prop>();
    // The lambdas use a raw pointer that dangles once the object is reset. The link is what keeps
    // them from being called after that, and the unchanged set count checks it.
    Prop* raw = prop.get();
    int sets = 0;
    tweens.Sequence()
        .Append(tweens
                    .To([raw] { return raw->alpha; },
                        [raw, &sets](float v) {
                            raw->alpha = v;
                            ++sets;
                        },
                        1.0f, 1.0f)
                    .SetLink(*prop)
                    .OnComplete(Mark("tween end")))
        .AppendCallback(Mark("after"));
    tweens.Update(0.5f);
    EXPECT_EQ(sets, 1);
    prop.reset();
    // This step passes 1 s, where the linked tween would have ended. Its OnComplete is silent, but
    // the tween keeps its slot in time and the following callback still fires.
    tweens.Update(1.0f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(order, Names{"after"});

    // A linked sequence goes without callbacks.
    order.clear();
    auto owner = std::make_unique<Prop>();
    SequenceHandle seq =
        tweens.Sequence().SetLink(*owner).InsertCallback(1.0f, Mark("late")).OnComplete(Mark("done"));
    tweens.Update(0.5f);
    owner.reset();
    // The handle reports inactive as soon as the owner is gone, without waiting for another
    // Update.
    EXPECT_FALSE(seq.IsActive());
    tweens.Update(1.0f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(tweens.TweenCount(), 0);
}

// Completing from inside its own timeline finishes once the current step returns, still in order.
TEST_F(SequenceTest, CompletedFromItsOwnCallback) {
    float v = 0.0f;
    SequenceHandle seq;
    seq = tweens.Sequence()
              .AppendCallback([&] {
                  order.push_back("a");
                  seq.Complete();
              })
              .Append(Linear(v, 1.0f, 1.0f).OnComplete(Mark("tween end")))
              .AppendCallback(Mark("b"))
              .OnComplete(Mark("done"));
    // Only 0.1 s passes, so the tween's end and the later callback can come only from the Complete
    // call. OnComplete still fires last.
    tweens.Update(0.1f);
    EXPECT_EQ(order, (Names{"a", "tween end", "b", "done"}));
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}
