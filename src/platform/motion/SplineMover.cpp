/*
 * Moves an object along a measured path by keeping a distance and a direction and turning them
 * into a position each frame. StartMove resets both, and Update first spends the frame's step on
 * the straight approach, if there is one, then on the path. Advance only changes the numbers and
 * state, Place writes the transform, and the end callbacks run last.
 */
#include "platform/motion/SplineMover.h"

#include "platform/log/Log.h"
#include "platform/motion/PathContainer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
// Ends handled in one frame at most; more would mean a speed far beyond the path length.
constexpr int kMaxEndsPerFrame = 64;
constexpr float kWaypointTolerance = 1e-4f;
} // namespace

void SplineMover::SetPath(PathContainer* path) {
    m_path = path;
    // A paused mover restarts too, since only Idle is left alone. A null path makes StartMove warn
    // and go idle.
    if (m_state != State::Idle) StartMove();
}

void SplineMover::SetSpeed(float unitsPerSecond) {
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(unitsPerSecond >= 0.0f)) {
        Log::Warning("Motion: mover speed must not be negative; using 0");
        unitsPerSecond = 0.0f;
    }
    m_speed = unitsPerSecond;
}

void SplineMover::StartMove() {
    PathContainer* path = m_path.Get();
    if (!path) {
        Log::Warning("Motion: mover on '" + GetObject().Name() + "' has no path to follow");
        m_state = State::Idle;
        return;
    }
    const SampledPath& sampled = path->Sampled(m_closeLoop);
    m_state = State::Moving;
    m_distance = 0.0f;
    m_direction = 1;
    m_approaching =
        m_moveToPath && sampled.WaypointCount() > 0 && GetTransform().Position() != sampled.At(0.0f).position;
    if (m_approaching) {
        m_waypoint = -1;
    } else {
        Place(sampled);
    }
}

void SplineMover::Stop() {
    m_state = State::Idle;
}

void SplineMover::Pause() {
    if (m_state == State::Moving) m_state = State::Paused;
}

void SplineMover::Resume() {
    if (m_state == State::Paused) m_state = State::Moving;
}

void SplineMover::Update() {
    if (m_state != State::Moving) return;
    PathContainer* path = m_path.Get();
    if (!path) {
        Log::Warning("Motion: path of mover on '" + GetObject().Name() + "' is gone; stopping");
        m_state = State::Idle;
        return;
    }
    // Fetched again each frame, so the mover follows waypoints that change while it is under way.
    const SampledPath& sampled = path->Sampled(m_closeLoop);
    float step = m_speed * Engine::Current().Time().DeltaTime();

    if (m_approaching) {
        Transform& t = GetTransform();
        Vector3 start = sampled.At(0.0f).position;
        Vector3 toStart = start - t.Position();
        float gap = toStart.Magnitude();
        if (gap > step) {
            t.SetPosition(t.Position() + toStart * (step / gap));
            Face(toStart);
            return;
        }
        // The rest of the step carries on along the path, so no travel is lost: with a step of 5
        // and a gap of 2, the mover ends 3 units into the path.
        step -= gap;
        m_approaching = false;
    }

    int ends = Advance(sampled, step);
    Place(sampled);
    for (int i = 0; i < ends; ++i)
        if (m_onEndReached) {
            // The copy keeps the running function alive if it replaces or clears the stored one,
            // which is why the member is tested again on each round. A mover that has just
            // finished is already Idle here, so the callback can call StartMove.
            auto callback = m_onEndReached;
            callback();
        }
}

// Spends the step in pieces, one per end reached. On a ping-pong path of length 10, at distance 9
// with a step of 3, one unit reaches the end, the direction flips and the other two lead back to
// 8, giving one end.
int SplineMover::Advance(const SampledPath& path, float step) {
    float length = path.Length();
    if (length <= 0.0f) {
        // A single waypoint: arrived.
        m_distance = 0.0f;
        m_state = State::Idle;
        return 1;
    }
    int ends = 0;
    float remaining = step;
    while (ends < kMaxEndsPerFrame) {
        float room = m_direction > 0 ? length - m_distance : m_distance;
        if (remaining < room) {
            m_distance += m_direction * remaining;
            break;
        }
        remaining -= room;
        ++ends;
        // The way back always turns forward at the start, whatever the loop type is by now; a
        // mover set to None on its way back still runs to the far end before it stops.
        if (m_direction < 0) {
            m_distance = 0.0f;
            m_direction = 1;
        } else if (m_loopType == SplineLoopType::None) {
            m_distance = length;
            m_state = State::Idle;
            break;
        } else if (m_loopType == SplineLoopType::Loop) {
            m_distance = 0.0f;
        } else {
            m_distance = length;
            m_direction = -1;
        }
        if (remaining <= 0.0f) break;
    }
    return ends;
}

void SplineMover::Place(const SampledPath& path) {
    SampledPath::Point p = path.At(m_distance);
    GetTransform().SetPosition(p.position);
    Face(p.tangent * static_cast<float>(m_direction));
    m_waypoint = WaypointAt(path);
}

// Picks the waypoint last passed for the direction of travel. With waypoints at 0, 4 and 10 and
// the mover at 6, going forward gives index 1 and going back gives index 2. The tolerance lets a
// waypoint count as reached despite rounding.
int SplineMover::WaypointAt(const SampledPath& path) const {
    int count = path.WaypointCount();
    if (count == 0) return -1;
    int segments = path.SegmentCount();
    int found = 0;
    if (m_direction > 0) {
        for (int i = 0; i <= segments; ++i)
            if (path.WaypointDistance(i) <= m_distance + kWaypointTolerance) found = i;
    } else {
        found = segments;
        for (int i = segments; i >= 0; --i)
            if (path.WaypointDistance(i) >= m_distance - kWaypointTolerance) found = i;
    }
    // The end of a closed path is its first waypoint again.
    return found >= count ? 0 : found;
}

void SplineMover::Face(const Vector3& direction) {
    if (!m_orientToPath || direction.SqrMagnitude() < 1e-10f) return;
    GetTransform().SetRotation(Quaternion::LookRotation(direction, Vector3::Up));
}
