/*
 * Keeps an image in main memory and mirrors it to a GL texture when it is bound. SetPixels only
 * stores the image and marks it dirty, so it makes no GL calls; Bind uploads it when it is dirty
 * or the context has changed. The pixels are kept after an upload, which makes that second upload
 * possible.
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
    // An id from another context may name something else in this one, so it is deleted only while
    // its own context is current.
    if (m_id && m_gpuContext == GpuContext::Current() && m_gpuContext != 0) glDeleteTextures(1, &m_id);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Warning("Render: texture '" + m_name + "' has the wrong pixel count; using white");
        width = height = 1;
        rgba = {255, 255, 255, 255};
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    m_dirty = true;
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (GpuContext::Current() == 0) return;
    if (m_gpuContext != GpuContext::Current()) {
        // The old id belonged to the former context, so it is forgotten and not deleted.
        m_id = 0;
        m_gpuContext = GpuContext::Current();
        m_dirty = true;
    }
    if (!m_id) glGenTextures(1, &m_id);
    glBindTexture(GL_TEXTURE_2D, m_id);
    if (!m_dirty) return;
    m_dirty = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is v = 0, the bottom of the image; ours is the top.
    const size_t row = size_t(m_width) * 4;
    std::vector<uint8_t> flipped(m_pixels.size());
    // In a 2 x 3 image a row is 8 bytes, and output row 0 is copied from byte 16.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(&m_pixels[size_t(m_height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
