#include "platform/render/PngWriter.h"

#include "platform/log/Log.h"

#include <GLES3/gl3.h>

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Warning("Render: PNG " + path + " has no pixels to write");
        return false;
    }
    if (!Encode(path, width, height, rgba)) {
        Log::Warning("Render: could not write PNG " + path + " completely; nothing is kept");
        return false;
    }
    return true;
}

// Fast zlib level and the SUB filter: most of the gain of a slow setting at a fraction of the time.
bool PngWriter::Encode(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    // A picture cut short (a full disk) must not pass for a whole one: what was written goes (only a file
    // of our own: never a device such as /dev/full).
    struct stat opened {};
    const bool regular = ::fstat(::fileno(file.get()), &opened) == 0 && S_ISREG(opened.st_mode);
    auto fail = [&] {
        file.reset();
        if (regular) std::remove(path.c_str());
        return false;
    };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail();
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail();
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + size_t(y) * row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes reach the disk only here: a full disk shows at the flush or the close.
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    const bool closed = std::fclose(file.release()) == 0;
    return (closed && flushed) || fail();
}

std::vector<uint8_t> PngWriter::ReadFramebuffer(uint32_t framebuffer, int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    // A zero width or height returns empty without touching GL.
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are packed without padding, as the size of `pixels` assumes. This setting and the read
    // binding stay changed afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; images start at the top.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows in pairs from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + size_t(y) * row;
        uint8_t* b = pixels.data() + size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}
