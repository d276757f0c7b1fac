/*
 * Gathers world-space waypoints from a list of local points or, failing that, from child objects,
 * and keeps one measured path built from them. Waypoints are collected afresh on each call, so the
 * path follows a moved object.
 */
#include "platform/motion/PathContainer.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

std::vector<Vector3> PathContainer::Waypoints() const {
    const Transform& t = GetTransform();
    std::vector<Vector3> out;
    if (!m_points.empty()) {
        out.reserve(m_points.size());
        for (const Vector3& p : m_points)
            out.push_back(t.TransformPoint(p));
        return out;
    }
    for (int i = 0; i < t.ChildCount(); ++i)
        out.push_back(t.GetChild(i)->Position());
    return out;
}

int PathContainer::WaypointCount() const {
    return m_points.empty() ? GetTransform().ChildCount() : static_cast<int>(m_points.size());
}

const SampledPath& PathContainer::Sampled(bool closed) {
    std::vector<Vector3> points = Waypoints();
    bool same = m_cacheValid && m_cacheSmooth == m_smooth && m_cacheClosed == closed &&
                points.size() == m_cachePoints.size();
    // Exact comparison means even a tiny move rebuilds the path. There is one cache, so callers
    // that alternate between open and closed rebuild it every time.
    for (size_t i = 0; same && i < points.size(); ++i)
        same = Vector3::ExactlyEquals(points[i], m_cachePoints[i]);
    if (!same) {
        m_cache = SampledPath(points, m_smooth, closed);
        m_cachePoints = std::move(points);
        m_cacheSmooth = m_smooth;
        m_cacheClosed = closed;
        m_cacheValid = true;
    }
    return m_cache;
}
