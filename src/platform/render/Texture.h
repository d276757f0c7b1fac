#pragma once

#include "platform/render/MipChain.h"

#include <cstdint>
#include <string>
#include <vector>

/// An RGBA8 image for materials, uploaded on first use with mipmaps, repeat wrap and trilinear filtering.
/// The mipmaps are made on the CPU with the pixels (on the thread that makes the texture), never by the
/// driver. Main thread only once made.
class Texture {
public:
    /// `rgba` holds width * height * 4 bytes, rows from the top down (the top row is at uv v = 1); a wrong
    /// size logs a warning and
    /// the texture becomes a 1x1 white one.
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    /// Replaces the pixels (same rules as the constructor) and makes their mipmaps.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    /// Renderer side: uploads when needed and binds to texture unit `unit`.
    void Bind(int unit);

private:
    std::string m_name;
    int m_width = 1;
    int m_height = 1;
    std::vector<uint8_t> m_pixels;
    std::vector<MipChain::Level> m_mips; ///< The levels below the pixels until they are uploaded.
    bool m_dirty = true;
    uint32_t m_gpuContext = 0;
    uint32_t m_id = 0;
};
