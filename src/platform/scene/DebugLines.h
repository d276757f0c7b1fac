#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EngineSubsystem.h"

#include <vector>

/// Lines drawn for a while as a development aid (paths, probes); no effect on play.
/// Durations are seconds of unscaled time.
class DebugLines final : public EngineSubsystem {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        double until;
    };

    void Add(const Vector3& from, const Vector3& to, const Color& color, float duration);
    const std::vector<Line>& Lines() const { return m_lines; }
    void Update() override;

private:
    std::vector<Line> m_lines;
};
