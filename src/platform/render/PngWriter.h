#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// PNG output for screenshots.
class PngWriter {
public:
    /// Writes RGBA8 pixels (rows from the top down) to `path`; false (logged) on failure or bad sizes.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    /// Reads the bound read framebuffer (current GL context) as RGBA8, rows from the top down.
    static std::vector<uint8_t> ReadFramebuffer(uint32_t framebuffer, int width, int height);

private:
    static bool Encode(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};
