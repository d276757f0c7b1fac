/*
 * Links coroutine frames into a parent and child chain and stores in each promise what it waits
 * for, leaving the timing to the scheduler.
 */
#include "platform/routine/Routine.h"

#include "platform/log/Log.h"

Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

// The frame then reaches its final suspend point and counts as done, so an awaiting routine
// carries on as if it had ended normally.
void RoutinePromise::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine: ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine: ended by an unknown exception");
    }
}

void WaitRequest::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
    handle.promise().wait = std::move(*this);
    handle.promise().waitPending = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

Routine::Handle Routine::Release() {
    Handle h = m_handle;
    m_handle = {};
    return h;
}

// Returning false lets the parent run straight on when the child finished in its first step.
// Otherwise the child link makes the child's wait the one that counts.
bool Routine::await_suspend(Handle parent) {
    m_handle.promise().parent = parent;
    m_handle.resume();
    if (m_handle.done()) return false;
    parent.promise().child = m_handle;
    parent.promise().waitPending = false;
    return true;
}
