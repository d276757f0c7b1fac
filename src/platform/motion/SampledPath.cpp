/*
 * Turns waypoints into a chain of straight chords with a running total of their length, so a
 * distance can be mapped to a position, a direction and a segment. The constructor does all the
 * measuring once, and lookups then only search the totals. Samples and totals share an index,
 * while the segment list has one entry fewer because it describes the chords between samples.
 */
#include "platform/motion/SampledPath.h"

#include <algorithm>

namespace {
// Weights four neighbouring points so that t = 0 gives exactly p1 and t = 1 gives p2; p0 and p3
// only bend the curve between them.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return ((p1 * 2.0f) + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
} // namespace

// Closing needs at least three waypoints; with two the path stays open. A smooth open path of
// three waypoints at 16 samples per segment gives 2 segments, 32 chords and 33 samples.
SampledPath::SampledPath(const std::vector<Vector3>& waypoints, bool smooth, bool closed,
                         int samplesPerSegment)
    : m_waypoints(waypoints), m_closed(closed && waypoints.size() > 2) {
    int n = WaypointCount();
    if (n == 0) return;
    m_samples.push_back(m_waypoints[0]);
    m_cumulative.push_back(0.0f);
    m_waypointDistance.push_back(0.0f);
    if (n == 1) return;

    int segments = m_closed ? n : n - 1;
    int steps = smooth ? std::max(1, samplesPerSegment) : 1;
    // Open ends mirror their neighbour, so the curve leaves the first waypoint heading for the second.
    auto point = [&](int i) {
        if (m_closed) return m_waypoints[((i % n) + n) % n];
        if (i < 0) return m_waypoints[0] * 2.0f - m_waypoints[1];
        if (i >= n) return m_waypoints[n - 1] * 2.0f - m_waypoints[n - 2];
        return m_waypoints[i];
    };
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= steps; ++k) {
            // The last sample of a segment is the waypoint itself, so rounding in the curve cannot
            // shift it.
            Vector3 p = k == steps ? point(s + 1)
                                   : CatmullRom(point(s - 1), point(s), point(s + 1), point(s + 2),
                                                static_cast<float>(k) / steps);
            m_cumulative.push_back(m_cumulative.back() + Vector3::Distance(m_samples.back(), p));
            m_samples.push_back(p);
            m_sampleSegment.push_back(s);
        }
        m_waypointDistance.push_back(m_cumulative.back());
    }
}

float SampledPath::WaypointDistance(int index) const {
    if (m_waypointDistance.empty()) return 0.0f;
    index = std::clamp(index, 0, static_cast<int>(m_waypointDistance.size()) - 1);
    return m_waypointDistance[index];
}

SampledPath::Point SampledPath::At(float distance) const {
    Point out;
    if (m_samples.empty()) return out;
    if (m_samples.size() == 1) {
        out.position = m_samples[0];
        return out;
    }
    distance = std::clamp(distance, 0.0f, Length());
    // The chord holding `distance`: the last sample at or before it, never the final sample.
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    // With totals 0, 3, 7, a distance of 3 picks chord 1 at its start. A distance of 7 would pick
    // sample 2, which has no chord after it, so it is capped to chord 1 with t = 1.
    size_t i = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(it - m_cumulative.begin() - 1, 0)),
                        m_samples.size() - 2);
    // Skip zero-length chords (repeated waypoints) for the tangent.
    size_t j = i;
    while (j + 1 < m_samples.size() - 1 && m_cumulative[j + 1] - m_cumulative[j] <= 0.0f)
        ++j;
    float chord = m_cumulative[i + 1] - m_cumulative[i];
    float t = chord > 0.0f ? (distance - m_cumulative[i]) / chord : 0.0f;
    out.position = Vector3::LerpUnclamped(m_samples[i], m_samples[i + 1], t);
    out.tangent = (m_samples[j + 1] - m_samples[j]).Normalized();
    out.segment = m_sampleSegment[i];
    return out;
}
