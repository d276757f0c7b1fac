#pragma once

#include "platform/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameTime;

/// Handle of a started routine; empty (id 0) when none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Runs the routines of one engine. Each routine has an owner key (its behaviour) and the
/// owner's life token: a routine whose owner is gone is ended, never resumed.
/// Stopping never destroys a frame that is running; stopped frames are freed after the pass.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine's first step now; returns its handle (running or already finished).
    RoutineHandle Start(Routine routine, const void* owner, std::weak_ptr<const void> ownerLife);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Live routines, for tests.
    size_t Count() const;

    /// Resumes routines whose frame, seconds or condition wait is over (update phase).
    void ResumeUpdate();
    /// Resumes routines waiting for a physics step (after each fixed step).
    void ResumePhysicsStep();
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Entry {
        uint64_t id;
        Routine::Handle root;
        const void* owner;
        std::weak_ptr<const void> ownerLife;
        bool stopped = false;
        // When the current wait was armed.
        int64_t armedFrame = 0;
        int64_t armedFixedStep = 0;
        double wakeTime = 0.0;
    };

    static Routine::Handle Innermost(Routine::Handle root);
    bool IsReady(Entry& entry, WaitKind phase);
    void Resume(Entry& entry);
    void Arm(Entry& entry);
    void ResumePhase(WaitKind phase);
    void Sweep();

    const GameTime& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_nextId = 1;
    int m_depth = 0;
};
