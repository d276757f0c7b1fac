#pragma once

/// Element indices for quads of four vertices each, drawn as two triangles.
class QuadIndices {
public:
    /// Fills the element array buffer bound in the current GL context with 32-bit indices for `quads`
    /// quads (0 1 2, 0 2 3, then the same four vertices on), for static draw.
    static void Upload(int quads);
};
