#pragma once

#include "platform/math/Vector3.h"
#include "platform/motion/SplineLoopType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <functional>

class PathContainer;
class SampledPath;

/// Moves its object along a PathContainer's path at a set speed (scene units per scaled second), by arc
/// length, so the speed holds on curves. Optionally travels in a straight line to the path start first and
/// turns to face along the path. Moves in Update once StartMove was called.
class SplineMover : public Behaviour {
public:
    /// The path to follow; while moving, the mover starts over on the new path.
    void SetPath(PathContainer* path);
    PathContainer* Path() const { return m_path.Get(); }

    float Speed() const { return m_speed; }
    /// Scene units per second; negative values are clamped to 0.
    void SetSpeed(float unitsPerSecond);
    /// Changes the speed while moving, from this frame on (same as SetSpeed).
    void ChangeSpeed(float unitsPerSecond) { SetSpeed(unitsPerSecond); }

    SplineLoopType LoopType() const { return m_loopType; }
    void SetLoopType(SplineLoopType type) { m_loopType = type; }
    /// Adds the segment from the last waypoint back to the first (paths of three or more waypoints).
    bool CloseLoop() const { return m_closeLoop; }
    void SetCloseLoop(bool close) { m_closeLoop = close; }
    /// On StartMove, travel from where the object is to the path start before following it.
    bool MoveToPath() const { return m_moveToPath; }
    void SetMoveToPath(bool move) { m_moveToPath = move; }
    /// Face the direction of travel (world rotation, up kept up).
    bool OrientToPath() const { return m_orientToPath; }
    void SetOrientToPath(bool orient) { m_orientToPath = orient; }

    /// Starts from the path start (or heads for it first with MoveToPath). Without a path it warns.
    void StartMove();
    /// Stops where it is; StartMove starts over.
    void Stop();
    /// Holds position; Resume carries on from there.
    void Pause();
    void Resume();
    /// Started and neither stopped nor paused (heading for the path counts).
    bool IsMoving() const { return m_state == State::Moving; }
    bool IsPaused() const { return m_state == State::Paused; }
    /// Still on the way to the path start.
    bool IsApproachingPath() const { return m_approaching && m_state != State::Idle; }

    /// The waypoint last passed in the direction of travel (the end one once there); -1 before starting
    /// and while heading for the path.
    int CurrentWaypoint() const { return m_waypoint; }
    /// Arc length from the path start to the mover.
    float Distance() const { return m_distance; }
    /// +1 along the path, -1 on the way back of a ping-pong.
    int Direction() const { return m_direction; }

    /// Called each time the mover reaches an end of the path (the far end, and the start on the way back of a
    /// ping-pong); after the move of that frame.
    void SetOnEndReached(std::function<void()> callback) { m_onEndReached = std::move(callback); }

    void Update() override;

private:
    enum class State { Idle, Moving, Paused };

    /// Moves m_distance by `step`, handling the ends; returns how many ends were reached.
    int Advance(const SampledPath& path, float step);
    void Place(const SampledPath& path);
    int WaypointAt(const SampledPath& path) const;
    void Face(const Vector3& direction);

    Ref<PathContainer> m_path;
    float m_speed = 1.0f;
    SplineLoopType m_loopType = SplineLoopType::None;
    bool m_closeLoop = false;
    bool m_moveToPath = false;
    bool m_orientToPath = false;
    State m_state = State::Idle;
    bool m_approaching = false;
    float m_distance = 0.0f;
    int m_direction = 1;
    int m_waypoint = -1;
    std::function<void()> m_onEndReached;
};
