#pragma once

#include <array>
#include <cstdint>
#include <memory>

class Texture;

/// The kinds of surface the world is made of.
/// Stone is dressed blocks in courses (walls), Rock the rough natural kind (boulders, fire stones); Wood is
/// grain alone (beams, stocks), Planks boards of it with seams between (floors, crates).
enum class Surface { Sand, MudBrick, Stone, Rock, Wood, Planks, Cloth, Metal };
inline constexpr int kSurfaceCount = 8;

/// Tileable texture pairs for the world's surfaces, made in code: an albedo (greyscale around white, for
/// a material's colour to tint) and a normal map (tangent space, +v up) from the same height field, whose alpha is a plain mottle
/// for the renderer's larger and finer scales. The
/// same kind and seed always give the same pixels. Each pair is made on first ask (or by Prepare) and kept.
/// One per engine, in its AssetStore. Main thread only.
class SurfaceTextures {
public:
    SurfaceTextures() = default;
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    struct Maps {
        std::shared_ptr<Texture> albedo;
        std::shared_ptr<Texture> normal;
        /// How many times the pair repeats along one world unit on a box-mapped material.
        float tilesPerUnit = 1.0f;
        /// The surface's shine (Material::SetGloss).
        float gloss = 0.0f;
    };

    static constexpr int kSize = 128;

    /// Makes every kind not made yet, one worker thread each, and waits for them.
    void Prepare();
    /// Starts making every kind not made yet, one worker thread each, without waiting (nothing here
    /// ever joins a thread, which the browser's main thread must not).
    void PrepareInBackground();
    /// True once no worker is still making a kind (a loading screen polls it).
    bool Ready() const;
    /// Makes the next kind not made yet on this thread (a load without workers, a kind a frame); true
    /// once every kind is made.
    bool MakeNextHere();
    const Maps& Get(Surface kind);
    /// Makes a pair of `size` x `size` (>= 8) texels; `seed` varies the pattern, not its character.
    static Maps Make(Surface kind, uint32_t seed, int size = kSize);

private:
    struct Work;
    // Takes what the workers made, waiting for the ones still at it.
    void TakeMade();

    std::array<Maps, kSurfaceCount> m_maps;
    std::shared_ptr<Work> m_work;
};
