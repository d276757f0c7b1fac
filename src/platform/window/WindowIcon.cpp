/*
 * Decodes the PNG linked into the program to RGBA pixels with libpng's simplified API, wraps them
 * in an SDL surface and gives that to the window.
 */
#include "platform/window/WindowIcon.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <png.h>

#include <cstddef>
#include <vector>

// Generated at build time from dist/icons/wickmaw-64.png.
extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;

namespace WindowIcon {

void Apply(void* sdlWindow) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPngSize)) {
        Log::Warning(std::string("Window: the built-in icon does not read: ") + image.message);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    // The surface below borrows this buffer without copying it, so the vector has to outlive the
    // surface.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Log::Warning(std::string("Window: the built-in icon does not read: ") + image.message);
        png_image_free(&image);
        return;
    }
    // Four bytes a pixel, rows unpadded: a 64-pixel row has a pitch of 256. RGBA32 names the byte
    // order, so it matches PNG_FORMAT_RGBA on either endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), int(image.width), int(image.height), 32,
                                                              int(image.width * 4), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(sdlWindow), surface);
    SDL_FreeSurface(surface);
}

} // namespace WindowIcon
