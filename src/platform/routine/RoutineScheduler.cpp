/*
 * Drives routines by resuming their coroutine handles in three phases: update, physics step and
 * end of frame. Each entry holds a root frame, but the frame that really waits is the innermost
 * one down the `child` links. A pass picks the ready entries, resumes them, arms the waits they
 * ask for next, and then sweeps. Stopping only marks an entry; Sweep frees it once no routine is
 * on the stack.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/time/GameTime.h"

#include <algorithm>

namespace {
// Summed frame times drift by a few ulps; a wait of 1 s over 60 frames of 1/60 s still ends on time.
constexpr double kTimeTolerance = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_entries)
        if (entry->root) entry->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, std::weak_ptr<const void> ownerLife) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->root = handle;
    entry->owner = owner;
    entry->ownerLife = std::move(ownerLife);
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    // The id is taken before Sweep, which frees the entry if the routine finished in its first
    // step.
    RoutineHandle result{ref.id};
    Resume(ref);
    Sweep();
    return result;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : m_entries)
        if (entry->id == handle.id) entry->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto& entry : m_entries)
        if (entry->owner == owner) entry->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& entry : m_entries)
        if (entry->id == handle.id) return !entry->stopped && !entry->root.done() && !entry->ownerLife.expired();
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) {
        return !e->stopped && !e->root.done() && !e->ownerLife.expired();
    }));
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Resumes the deepest frame, then climbs while frames finish: when a child ends, its parent runs
// on in the same pass, and if that ends too, so does the grandparent. The child link is cleared
// first because the resumed parent may free the child's frame or await a new one.
void RoutineScheduler::Resume(Entry& entry) {
    ++m_depth;
    Routine::Handle h = Innermost(entry.root);
    h.resume();
    // A finished sub-routine hands control straight back to the routine that awaited it.
    while (h.done() && h.promise().parent && !entry.stopped) {
        Routine::Handle parent = h.promise().parent;
        parent.promise().child = {};
        parent.resume();
        h = parent;
    }
    --m_depth;
    if (!entry.stopped && !entry.root.done()) Arm(entry);
}

// Stamps a new wait with the current frame, step and clock: Seconds(2) armed at time 10 gives a
// wake time of 12.
void RoutineScheduler::Arm(Entry& entry) {
    Routine::Handle h = Innermost(entry.root);
    RoutinePromise& p = h.promise();
    if (!p.waitPending) return;
    p.waitPending = false;
    entry.armedFrame = m_time.FrameCount();
    entry.armedFixedStep = m_time.FixedStepCount();
    if (p.wait.kind == WaitKind::Seconds) entry.wakeTime = m_time.Time() + p.wait.seconds;
    if (p.wait.kind == WaitKind::SecondsRealtime) entry.wakeTime = m_time.UnscaledTime() + p.wait.seconds;
}

bool RoutineScheduler::IsReady(Entry& entry, WaitKind phase) {
    if (entry.stopped || entry.root.done()) return false;
    if (entry.ownerLife.expired()) {
        entry.stopped = true;
        return false;
    }
    const WaitRequest& wait = Innermost(entry.root).promise().wait;
    bool laterFrame = m_time.FrameCount() > entry.armedFrame;
    switch (phase) {
    case WaitKind::PhysicsStep:
        return wait.kind == WaitKind::PhysicsStep && m_time.FixedStepCount() > entry.armedFixedStep;
    case WaitKind::EndOfFrame:
        // There is no later-frame test here, so a wait armed during this frame's update can end in
        // the same frame.
        return wait.kind == WaitKind::EndOfFrame;
    default:
        break;
    }
    // `laterFrame` holds back even Seconds(0) or a predicate that is already true until the next
    // frame.
    switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return laterFrame;
    case WaitKind::Seconds: return laterFrame && m_time.Time() + kTimeTolerance >= entry.wakeTime;
    case WaitKind::SecondsRealtime: return laterFrame && m_time.UnscaledTime() + kTimeTolerance >= entry.wakeTime;
    case WaitKind::Until: return laterFrame && (!wait.predicate || wait.predicate());
    default: return false;
    }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    // Collect first: a routine resumed in this pass waits for the next one, and routines
    // started during the pass are not resumed by it.
    std::vector<Entry*> ready;
    for (auto& entry : m_entries)
        if (IsReady(*entry, phase)) ready.push_back(entry.get());
    // A routine resumed earlier in this loop may have stopped a later one, hence the second check.
    // The pointers stay valid because entries are held by unique_ptr and Sweep erases nothing
    // while a routine runs.
    for (Entry* entry : ready)
        if (!entry->stopped && !entry->ownerLife.expired()) Resume(*entry);
    Sweep();
}

void RoutineScheduler::ResumeUpdate() { ResumePhase(WaitKind::Frame); }
void RoutineScheduler::ResumePhysicsStep() { ResumePhase(WaitKind::PhysicsStep); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(WaitKind::EndOfFrame); }

void RoutineScheduler::Sweep() {
    // A running routine may call Start or Stop, and destroying a frame that is not suspended is
    // undefined behaviour, so freeing is left to the outermost call.
    if (m_depth > 0) return;
    std::erase_if(m_entries, [](std::unique_ptr<Entry>& e) {
        bool finished = e->stopped || e->root.done() || e->ownerLife.expired();
        if (finished) e->root.destroy();
        return finished;
    });
}
