#pragma once

#include <cstdint>
#include <vector>

struct CameraView;
struct PassContext;

/// Picks the frame's items one camera sees (on one of the given layers, bounding sphere inside its
/// view frustum), opaque and transparent apart, each in the frame's order. Items outside the frustum
/// count as culled.
class CullPass {
public:
    /// Refills `opaque` and `transparent` with indices into the frame's items.
    static void Collect(const PassContext& pass, const CameraView& view, uint32_t layers, std::vector<int>& opaque,
                        std::vector<int>& transparent);
};
