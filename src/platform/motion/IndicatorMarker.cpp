#include "platform/motion/IndicatorMarker.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

IndicatorMarker IndicatorMarker::Place(Vector2 screen, float depth, float width, float height, float margin) {
    IndicatorMarker marker;
    bool onScreen = depth > 0.0f && screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f && screen.y <= height;
    if (onScreen) {
        marker.kind = Kind::Box;
        marker.position = screen;
        return marker;
    }
    // Direction from the screen centre toward the target; behind the camera the image is mirrored.
    Vector2 centre(width * 0.5f, height * 0.5f);
    Vector2 dir = screen - centre;
    if (depth <= 0.0f) dir = dir * -1.0f;
    if (dir.SqrMagnitude() < 1e-6f) dir = Vector2(0.0f, 1.0f); // straight behind: point down
    // Push the point out to the rectangle inset by the margin.
    float halfW = std::max(centre.x - margin, 1.0f);
    float halfH = std::max(centre.y - margin, 1.0f);
    float scale = std::min(halfW / std::max(std::fabs(dir.x), 1e-6f), halfH / std::max(std::fabs(dir.y), 1e-6f));
    marker.kind = Kind::Arrow;
    marker.position = centre + dir * scale;
    marker.angle = std::atan2(-dir.y, dir.x) * Mathf::kRad2Deg;
    return marker;
}
