#pragma once

#include <vector>

class SurfaceDrawer;
struct PassContext;

/// Opaque surfaces of one camera grouped by material and mesh, depth written, runs of one mesh and
/// material drawn instanced when the material allows it.
class OpaquePass {
public:
    /// Sorts `opaque` (indices into the frame's items) and draws them.
    static void Draw(const PassContext& pass, SurfaceDrawer& surfaces, std::vector<int>& opaque);
};
