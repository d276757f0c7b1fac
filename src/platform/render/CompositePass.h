#pragma once

#include <cstdint>

struct PassContext;

/// The last post effect: the scene target scaled to the output with the bloom added back and the colour
/// look-up table applied (rebuilt when its grading settings change).
class CompositePass {
public:
    /// Draws into `framebuffer` of width x height pixels; `bloom` says whether the bloom target holds this
    /// frame's bloom.
    static void Draw(const PassContext& pass, bool bloom, uint32_t framebuffer, int width, int height);

private:
    static void EnsureColorTable(const PassContext& pass);
    /// Draws the full-screen triangle with the program in use and restores the texture unit.
    static void Finish(const PassContext& pass);
};
