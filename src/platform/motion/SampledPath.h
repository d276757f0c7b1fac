#pragma once

#include "platform/math/Vector3.h"

#include <vector>

/// A path through waypoints measured by arc length: straight segments, or a Catmull-Rom curve through
/// every waypoint sampled into short chords. Closed paths run from the last waypoint back to the first.
class SampledPath {
public:
    /// Where a distance along the path lands.
    struct Point {
        Vector3 position;
        Vector3 tangent; ///< Unit direction of travel (forward along the path); zero on a one-point path.
        int segment = 0; ///< Segment index: from waypoint `segment` to the next.
    };

    SampledPath() = default;
    /// `samplesPerSegment` chords per curved segment (at least 1; straight paths use one).
    SampledPath(const std::vector<Vector3>& waypoints, bool smooth, bool closed, int samplesPerSegment = 16);

    int WaypointCount() const { return static_cast<int>(m_waypoints.size()); }
    int SegmentCount() const { return static_cast<int>(m_waypointDistance.size()) - 1; }
    bool IsClosed() const { return m_closed; }
    /// Total arc length; 0 with fewer than two waypoints.
    float Length() const { return m_cumulative.empty() ? 0.0f : m_cumulative.back(); }
    /// Distance along the path of waypoint `index` (the closing waypoint of a closed path is
    /// WaypointCount()).
    float WaypointDistance(int index) const;
    /// The point `distance` along the path, clamped to [0, Length()]. A path without waypoints gives zero.
    Point At(float distance) const;

private:
    std::vector<Vector3> m_waypoints;
    std::vector<Vector3> m_samples;
    std::vector<float> m_cumulative;       ///< Arc length at each sample.
    std::vector<int> m_sampleSegment;      ///< Segment each chord (sample i to i + 1) belongs to.
    std::vector<float> m_waypointDistance; ///< One per segment start, plus the end.
    bool m_closed = false;
};
