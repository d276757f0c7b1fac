/*
 * Keeps an image's pixels on the CPU and puts them on the GPU lazily. SetPixels checks the size,
 * builds the smaller mip levels and marks the texture dirty; the next Bind under a current context
 * uploads them all. The pixels stay in memory afterwards, so a new context can be filled from
 * them.
 */
#include "platform/render/Texture.h"

#include "platform/log/Log.h"
#include "platform/render/GpuContext.h"

#include <GLES3/gl3.h>

#include <algorithm>

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : m_name(std::move(name)) {
    SetPixels(width, height, std::move(rgba));
}

Texture::~Texture() {
    // A texture id means something only in the context that made it; in another one the same
    // number could name a different texture.
    if (m_id && m_gpuContext == GpuContext::Current() && m_gpuContext != 0) glDeleteTextures(1, &m_id);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // A 2 x 2 image, for example, must bring exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Warning("Render: texture '" + m_name + "' has the wrong pixel count; using white");
        width = height = 1;
        rgba = {255, 255, 255, 255};
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    m_mips = MipChain::Below(m_width, m_height, m_pixels);
    m_dirty = true;
}

namespace {
// GL's first row is v = 0, the bottom of the image; ours is the top.
void UploadFlipped(int level, int width, int height, const std::vector<uint8_t>& rgba) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(rgba.size());
    // With height 4, output row 0 comes from source row 3 and output row 3 from source row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgba[size_t(height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
}
} // namespace

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (GpuContext::Current() == 0) return;
    if (m_gpuContext != GpuContext::Current()) {
        // The old id is dropped without a delete call, since it belongs to the earlier context.
        m_id = 0;
        m_gpuContext = GpuContext::Current();
        m_dirty = true;
    }
    if (!m_id) glGenTextures(1, &m_id);
    glBindTexture(GL_TEXTURE_2D, m_id);
    if (!m_dirty) return;
    m_dirty = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadFlipped(0, m_width, m_height, m_pixels);
    // Uploaded once per context; a new context (rare) makes them again.
    if (m_mips.empty()) m_mips = MipChain::Below(m_width, m_height, m_pixels);
    // Level 0 is the full image, so m_mips[0] goes to level 1.
    for (size_t i = 0; i < m_mips.size(); ++i)
        UploadFlipped(int(i) + 1, m_mips[i].width, m_mips[i].height, m_mips[i].rgba);
    m_mips.clear();
    m_mips.shrink_to_fit();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
