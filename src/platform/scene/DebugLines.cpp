/*
 * Stamps lines with an expiry in unscaled time and drops them once it has passed; one expiring
 * exactly now is kept.
 */
#include "platform/scene/DebugLines.h"

#include "platform/scene/Engine.h"

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    m_lines.push_back({from, to, color, Engine::Current().Time().UnscaledTime() + duration});
}

void DebugLines::Update() {
    double now = Engine::Current().Time().UnscaledTime();
    std::erase_if(m_lines, [now](const Line& line) { return line.until < now; });
}
