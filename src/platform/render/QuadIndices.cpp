/*
 * Builds the index list on the CPU and uploads it in one call. Quad q uses vertices 4q to 4q + 3,
 * so quad 1 gives 4 5 6, 4 6 7.
 */
#include "platform/render/QuadIndices.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

void QuadIndices::Upload(int quads) {
    // A negative count is treated as zero and uploads an empty buffer.
    std::vector<uint32_t> indices(size_t(std::max(quads, 0)) * 6);
    for (int q = 0; q < quads; ++q) {
        const uint32_t v = uint32_t(q) * 4;
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy_n(quad, 6, &indices[size_t(q) * 6]);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}
