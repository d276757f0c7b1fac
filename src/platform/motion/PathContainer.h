#pragma once

#include "platform/math/Vector3.h"
#include "platform/motion/SampledPath.h"
#include "platform/scene/Component.h"

#include <vector>

/// Waypoints for movers: a list of points in this object's local space, or (when no list is set) the
/// positions of this object's children in child order. Straight between waypoints or smooth (Catmull-Rom).
class PathContainer : public Component {
public:
    /// Points in this object's local space; an empty list goes back to the children.
    void SetWaypoints(std::vector<Vector3> localPoints) { m_points = std::move(localPoints); }
    /// The waypoints in world space, as they are now.
    std::vector<Vector3> Waypoints() const;
    int WaypointCount() const;

    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool smooth) { m_smooth = smooth; }

    /// The measured path through the current waypoints (rebuilt when they or the options changed). The
    /// reference stays valid until the next call.
    const SampledPath& Sampled(bool closed);

private:
    std::vector<Vector3> m_points;
    bool m_smooth = false;
    SampledPath m_cache;
    std::vector<Vector3> m_cachePoints;
    bool m_cacheSmooth = false;
    bool m_cacheClosed = false;
    bool m_cacheValid = false;
};
