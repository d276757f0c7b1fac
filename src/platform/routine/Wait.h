#pragma once

#include "platform/routine/Coroutine.h"
#include <functional>

class RoutinePromise;

enum class WaitKind { None, Frame, Seconds, SecondsRealtime, EndOfFrame, PhysicsStep, Until };

/// What a routine waits for; `co_await` one of the `Wait::` values.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle);
    void await_resume() const noexcept {}
};

namespace Wait {
/// Resumes on the next frame's update.
inline WaitRequest Frame() { return {WaitKind::Frame, 0.0, {}}; }
/// Resumes once `seconds` of scaled game time have passed (frozen at time scale 0).
inline WaitRequest Seconds(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
/// Resumes once `seconds` of unscaled time have passed.
inline WaitRequest SecondsRealtime(double seconds) { return {WaitKind::SecondsRealtime, seconds, {}}; }
/// Resumes at the end of this frame, after rendering.
inline WaitRequest EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
/// Resumes after the next fixed (physics) step.
inline WaitRequest PhysicsStep() { return {WaitKind::PhysicsStep, 0.0, {}}; }
/// Resumes on the first update, from the next frame on, where `predicate` is true.
inline WaitRequest Until(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }
} // namespace Wait
