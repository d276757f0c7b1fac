#pragma once

#include <vector>

class SurfaceDrawer;
struct CameraView;
struct PassContext;

/// Transparent surfaces of one camera, alpha blended far to near (by the distance of their bounding
/// sphere's centre), depth tested but not written, one call each.
class TransparentPass {
public:
    /// Sorts `transparent` (indices into the frame's items) and draws them.
    static void Draw(const PassContext& pass, const CameraView& view, SurfaceDrawer& surfaces,
                     std::vector<int>& transparent);
};
