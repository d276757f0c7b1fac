/*
 * Checks generated surface textures texel by texel at a small size, then the object that makes and
 * keeps them. The first tests call Make() directly with a kind, a seed and a size, so results can
 * be compared for repeatability, seams and relief. The later ones go through Get(), where equal
 * pointers show that a texture is kept and equal pixels show that background work changes nothing.
 */
#include "content/SurfaceTextures.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
constexpr Surface kKinds[] = {Surface::Sand, Surface::MudBrick, Surface::Stone, Surface::Rock,
                              Surface::Wood, Surface::Planks,   Surface::Cloth, Surface::Metal};
static_assert(std::size(kKinds) == kSurfaceCount);

// Texels are four bytes each, stored row by row: in a texture 64 wide, x 3 and y 2 give byte (2 *
// 64 + 3) * 4 = 524.
int Red(const Texture& t, int x, int y) { return t.Pixels()[(size_t(y) * size_t(t.Width()) + size_t(x)) * 4]; }

/// How far apart neighbouring columns are on average: the largest such step inside the texture, and the
/// step across its wrap-around edge. `transposed` does the same for rows.
struct Steps {
    double inside = 0.0;
    double wrap = 0.0;
};
// Uses the width as the length of both axes, so the texture has to be square.
Steps ColumnSteps(const Texture& t, bool transposed) {
    const int n = t.Width();
    auto at = [&](int column, int i) { return transposed ? Red(t, i, column) : Red(t, column, i); };
    auto step = [&](int a, int b) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += std::abs(at(a, i) - at(b, i));
        return sum / n;
    };
    Steps s;
    for (int c = 0; c + 1 < n; ++c)
        s.inside = std::max(s.inside, step(c, c + 1));
    s.wrap = step(n - 1, 0);
    return s;
}
} // namespace

TEST(SurfaceTextures, EachKindIsTheSameForItsSeedAndTilesWithoutASeam) {
    for (Surface kind : kKinds) {
        SCOPED_TRACE(int(kind));
        const SurfaceTextures::Maps a = SurfaceTextures::Make(kind, 5, 64);
        const SurfaceTextures::Maps b = SurfaceTextures::Make(kind, 5, 64);
        const SurfaceTextures::Maps other = SurfaceTextures::Make(kind, 6, 64);
        ASSERT_EQ(a.albedo->Width(), 64);
        EXPECT_EQ(a.albedo->Pixels(), b.albedo->Pixels());
        EXPECT_EQ(a.normal->Pixels(), b.normal->Pixels());
        EXPECT_NE(a.albedo->Pixels(), other.albedo->Pixels()) << "the seed varies the pattern";
        EXPECT_GT(a.tilesPerUnit, 0.0f);
        // Laid edge to edge, the last column meets the first as any two neighbours meet.
        for (const Texture* t : {a.albedo.get(), a.normal.get()}) {
            for (bool rows : {false, true}) {
                const Steps s = ColumnSteps(*t, rows);
                // The wrap step is judged against the texture's own largest step: with an inside
                // value of 10, up to 12 passes. The added 1 leaves room for rounding where the
                // texture is nearly flat.
                EXPECT_LE(s.wrap, 1.1 * s.inside + 1.0) << t->Name() << (rows ? " rows" : " columns");
            }
        }
    }
}

TEST(SurfaceTextures, NormalMapsFaceOutAndCarryRelief) {
    for (Surface kind : kKinds) {
        SCOPED_TRACE(int(kind));
        const SurfaceTextures::Maps maps = SurfaceTextures::Make(kind, 5, 64);
        const std::vector<uint8_t>& px = maps.normal->Pixels();
        int tilted = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            const float x = px[i] / 127.5f - 1.0f, y = px[i + 1] / 127.5f - 1.0f, z = px[i + 2] / 127.5f - 1.0f;
            ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 0.03f);
            ASSERT_GT(z, 0.3f) << "no texel faces into the surface";
            // Byte 255 decodes to 1 and 254 to about 0.992, so a texel counts as tilted as soon as
            // its third byte is below 255.
            tilted += z < 0.999f;
        }
        EXPECT_GT(tilted, int(px.size() / 4 / 8)) << "an eighth of the texels or more lean by 2.5 degrees";
    }
}

TEST(SurfaceTextures, AreMadeOncePerKindAndKept) {
    SurfaceTextures textures;
    // Held by reference across the later Get() calls, so making Wood must not move or replace the
    // Stone entry.
    const SurfaceTextures::Maps& stone = textures.Get(Surface::Stone);
    EXPECT_EQ(stone.albedo->Width(), SurfaceTextures::kSize);
    EXPECT_EQ(textures.Get(Surface::Stone).albedo.get(), stone.albedo.get());
    EXPECT_NE(textures.Get(Surface::Wood).albedo.get(), stone.albedo.get());
}

TEST(SurfaceTextures, MadeInTheBackgroundTheyAreTheSameAsMadeInPlace) {
    SurfaceTextures textures;
    textures.PrepareInBackground();
    while (!textures.Ready())
        std::this_thread::yield();
    for (int kind = 0; kind < kSurfaceCount; ++kind) {
        const SurfaceTextures::Maps& made = textures.Get(Surface(kind));
        // A fresh object for each kind, never told to prepare, so its Get() has to make the maps
        // itself.
        SurfaceTextures alone;
        EXPECT_EQ(made.albedo->Pixels(), alone.Get(Surface(kind)).albedo->Pixels()) << kind;
    }
}
