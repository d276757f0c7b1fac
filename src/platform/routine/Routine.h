#pragma once

#include "platform/routine/Wait.h"

#include "platform/routine/Coroutine.h"
#include <exception>

class Routine;

/// Coroutine state of a routine: what it waits for and the sub-routine it is running.
class RoutinePromise {
public:
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitRequest wait;
    /// Set when a new wait was requested and the scheduler has not armed it yet.
    bool waitPending = false;
    std::coroutine_handle<RoutinePromise> child;
    std::coroutine_handle<RoutinePromise> parent;
};

/// A member function that runs across frames: return `Routine` and `co_await` the `Wait::`
/// values or another routine (which then runs as a sub-routine until it ends).
/// Owns its coroutine frame until it is handed to a scheduler.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the frame (the scheduler takes it).
    Handle Release();

    // Awaiting a routine runs its first step at once and waits for it to end.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};
