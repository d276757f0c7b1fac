/*
 * Plays tweens and callbacks along one timeline. Adding an entry fixes its start and length and
 * stretches m_duration; Begin then turns the entries into a sorted event list. PlayTo splits play
 * time into loops, RunLoopTo moves m_cursor over the events of the current loop, Handle switches
 * entries between Waiting, Running and Done, and MoveRunning renders the running ones. Events
 * refer to entries by index, so the entry list must not change once Begin has run. Any callback
 * may kill or complete the sequence, which is why the walk keeps checking Halted.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/log/Log.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <tuple>

bool TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
    return AddTween(m_duration, tween);
}

bool TweenSequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    if (!(time >= 0.0f)) {
        Log::Warning("Tween: negative insert time in a sequence; using 0");
        time = 0.0f;
    }
    return AddTween(time, tween);
}

// With tweens of 2 and 3 seconds appended, the second sits at 2 and m_duration is 5. Joining a 1
// second tween puts it at 2 as well, and the duration stays 5.
bool TweenSequence::Join(const std::shared_ptr<Tween>& tween) {
    return AddTween(m_lastPosition, tween);
}

bool TweenSequence::AppendInterval(float seconds) {
    if (!CheckOpen()) return false;
    if (!(seconds >= 0.0f)) {
        Log::Warning("Tween: negative interval in a sequence; ignored");
        return false;
    }
    // A Join after an interval lands at the interval's beginning, not its end: a 1 second interval
    // appended at 2 leaves m_lastPosition at 2 and m_duration at 3.
    m_lastPosition = m_duration;
    m_duration += seconds;
    return true;
}

bool TweenSequence::AppendCallback(std::function<void()> callback) {
    return AddCallback(m_duration, std::move(callback));
}

bool TweenSequence::InsertCallback(float time, std::function<void()> callback) {
    if (!(time >= 0.0f)) {
        Log::Warning("Tween: negative callback time in a sequence; using 0");
        time = 0.0f;
    }
    return AddCallback(time, std::move(callback));
}

// TweenNode::Finish also comes through here, so the nested tweens die when the sequence completes,
// before its OnComplete runs.
void TweenSequence::Kill() {
    TweenNode::Kill();
    for (Entry& entry : m_entries) {
        if (entry.tween) entry.tween->Kill();
    }
}

bool TweenSequence::CheckOpen() const {
    if (!IsActive()) {
        Log::Warning("Tween: the sequence is gone; entry ignored");
        return false;
    }
    // Completed in its creation frame counts as started too: the timeline is being walked.
    if (IsTakenUp() || m_started) {
        Log::Warning("Tween: the sequence has started playing and takes no more entries; entry ignored");
        return false;
    }
    return true;
}

bool TweenSequence::AddTween(double position, const std::shared_ptr<Tween>& tween) {
    if (!CheckOpen()) return false;
    if (!tween || !tween->IsActive()) {
        Log::Warning("Tween: cannot add a finished or empty tween to a sequence; ignored");
        return false;
    }
    if (tween->IsNested()) {
        Log::Warning("Tween: the tween already belongs to a sequence; ignored");
        return false;
    }
    // Such a tween is already in the manager's m_nodes, where nesting is no longer checked, so it
    // would be advanced by both the manager and the sequence.
    if (tween->IsTakenUp()) {
        Log::Warning("Tween: only a tween created this frame can join a sequence; it plays on its own");
        return false;
    }
    tween->ClampEndlessLoops();
    // From here SetDelay and SetLoops refuse changes, so the start and length stored below stay
    // valid.
    tween->MarkNested();
    Entry entry;
    entry.tween = tween;
    // The delay moves the start but not m_lastPosition: at position 2 with a 0.5 second delay play
    // begins at 2.5, while a following Join still goes to 2.
    entry.start = position + tween->Delay();
    entry.length = tween->PlayLength();
    m_entries.push_back(std::move(entry));
    m_lastPosition = position;
    // The maximum, because a tween inserted early may end before the timeline already does.
    m_duration = std::max(m_duration, position + tween->TotalDuration());
    return true;
}

bool TweenSequence::AddCallback(double time, std::function<void()> callback) {
    if (!CheckOpen()) return false;
    if (!callback) {
        Log::Warning("Tween: empty callback in a sequence; ignored");
        return false;
    }
    Entry entry;
    entry.callback = std::move(callback);
    entry.start = time;
    m_entries.push_back(std::move(entry));
    m_lastPosition = time;
    m_duration = std::max(m_duration, time);
    return true;
}

void TweenSequence::Begin() {
    // With no length and endless loops, PlayTo would never reach either of its returns.
    if (m_duration <= 0.0 && m_loops < 0) {
        Log::Warning("Tween: an empty or zero-length sequence cannot loop forever; it plays once");
        m_loops = 1;
    }
    m_events.clear();
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.tween) {
            m_events.push_back({entry.start, i, EventKind::Start});
            m_events.push_back({entry.start + entry.length, i, EventKind::End});
        } else {
            m_events.push_back({entry.start, i, EventKind::Callback});
        }
    }
    // Time order. At equal times the tweens that were already running finish first, so a callback or a
    // tween placed where another ends sees it done; everything else keeps the order it was added in.
    const auto key = [this](const Event& e) {
        // For 1 second tweens at 0 and 1, the first one's End precedes the second one's Start at
        // time 1. A zero-length tween is excluded, since its End must stay behind its own Start.
        // The entry index and the last element leave no two keys equal, so the unstable std::sort
        // gives one fixed order.
        const bool endOfRunning = e.kind == EventKind::End && m_entries[e.entry].length > 0.0;
        return std::make_tuple(e.time, endOfRunning ? 0 : 1, e.entry, e.kind == EventKind::End ? 1 : 0);
    };
    std::sort(m_events.begin(), m_events.end(),
              [&key](const Event& a, const Event& b) { return key(a) < key(b); });
    StartLoop(0);
}

// With a 2 second loop and three loops, to = 5 finishes the first two and calls RunLoopTo(1) in
// the third. CompleteNow passes HUGE_VAL, which is never inside a loop, so all remaining loops
// run; it makes an endless count finite first.
bool TweenSequence::PlayTo(double to) {
    const double loop = m_duration;
    while (true) {
        const double loopStart = m_completedLoops * loop;
        if (loop > 0.0 && to < loopStart + loop) {
            RunLoopTo(to - loopStart);
            if (!Halted()) m_elapsed = to;
            return false;
        }
        RunLoopTo(loop);
        // The loop is not counted when halted. After a Complete request, CompleteNow calls PlayTo
        // again and the walk resumes at m_cursor in this same loop.
        if (Halted()) return false;
        ++m_completedLoops;
        m_elapsed = m_completedLoops * loop;
        if (m_loops >= 0 && m_completedLoops >= m_loops) return true;
        StartLoop(m_completedLoops);
    }
}

void TweenSequence::StartLoop(int loop) {
    // Loops count from 0, so under Yoyo loops 1, 3 and so on run backward, starting with the
    // cursor behind the last event.
    m_backward = m_loopType == LoopType::Yoyo && loop % 2 == 1;
    m_cursor = m_backward ? m_events.size() : 0;
    if (loop > 0 && m_loopType == LoopType::Restart) {
        // Back to the start values, latest entry first, so that of several tweens on one property the
        // earliest one's start value is what shows.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->tween && it->state != EntryState::Waiting) it->tween->NestedRender(0.0, false);
        }
    }
    // Must follow the rewind above, which uses the old states to skip tweens that were not
    // reached.
    for (Entry& entry : m_entries)
        entry.state = EntryState::Waiting;
}

void TweenSequence::RunLoopTo(double loopTime) {
    if (!m_backward) {
        while (m_cursor < m_events.size() && m_events[m_cursor].time <= loopTime) {
            // The cursor moves on before the event is handled, so a walk resumed after a halt does
            // not handle it twice.
            const Event event = m_events[m_cursor++];
            // Running tweens are brought to the event's exact time first, so a callback sees them
            // there even when a long frame passes several events. fireUpdate is set only for the
            // final move.
            MoveRunning(event.time, false);
            Handle(event);
            if (Halted()) return;
        }
        MoveRunning(loopTime, true);
        return;
    }
    // A mirrored loop walks the timeline from its end back to its start.
    const double time = m_duration - loopTime;
    while (m_cursor > 0 && m_events[m_cursor - 1].time >= time) {
        const Event event = m_events[--m_cursor];
        MoveRunning(event.time, false);
        Handle(event);
        if (Halted()) return;
    }
    MoveRunning(time, true);
}

void TweenSequence::MoveRunning(double time, bool fireUpdate) {
    for (Entry& entry : m_entries) {
        if (entry.state != EntryState::Running) continue;
        // Timeline time becomes the tween's own: at 2.5, an entry starting at 2 is shown at 0.5.
        // The clamp keeps it within the tween's length.
        entry.tween->NestedRender(std::clamp(time - entry.start, 0.0, entry.length), fireUpdate);
        if (Halted()) return;
    }
}

void TweenSequence::Handle(const Event& event) {
    Entry& entry = m_entries[event.entry];
    switch (event.kind) {
    case EventKind::Callback:
        // Runs in mirrored loops too, so under Yoyo a callback fires once in each direction.
        Fire(entry.callback);
        return;
    case EventKind::Start:
        if (m_backward) {
            // Leaving the tween at its beginning; MoveRunning has just shown its start value.
            if (entry.state == EntryState::Running) entry.state = EntryState::Done;
            return;
        }
        // A tween that fails to start is marked Done, so neither MoveRunning nor its End event
        // touches it in this loop.
        entry.state = entry.tween->NestedStart() ? EntryState::Running : EntryState::Done;
        return;
    case EventKind::End:
        if (m_backward) {
            // Going backward, the End event is where a tween is entered. It is not started again,
            // and a killed one stays Waiting and is skipped.
            if (entry.tween->IsActive()) entry.state = EntryState::Running;
            return;
        }
        if (entry.state != EntryState::Running) return;
        entry.state = EntryState::Done;
        // Rendered at exactly its length, whatever rounding did to the event time. That call may
        // kill the tween or halt the sequence, hence the test before NestedComplete.
        entry.tween->NestedRender(entry.length, true);
        if (entry.tween->IsActive() && !Halted()) entry.tween->NestedComplete();
        return;
    }
}
