/*
 * Paints greyscale surface patterns in code and turns each into an albedo and a normal map that
 * repeat without a seam. Hashed lattice noise feeds one pattern function per surface, and Make
 * samples that function at each texel centre, keeps the heights, then derives normals from the
 * height differences. Finished pairs live in m_maps. A pair gets there either straight from Make
 * on the calling thread, or from detached workers that leave theirs in a shared Work until
 * TakeMade collects the batch. Get and MakeNextHere collect any pending batch before making a kind
 * themselves, so no kind is built twice.
 */
#include "content/SurfaceTextures.h"

#include "platform/math/Mathf.h"
#include "platform/render/Texture.h"
#include "platform/services/WorkerThreads.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
// Indexed by the Surface value, so the order must follow the enum; the same holds for kSeeds and
// kLooks.
constexpr const char* kNames[kSurfaceCount] = {"sand",  "mudbrick", "stone", "rock",
                                               "wood", "planks",   "cloth", "metal"};
// Workers and the calling thread both use these seeds, so a kind gets the same pixels whichever
// route makes it.
constexpr uint32_t kSeeds[kSurfaceCount] = {11, 23, 37, 41, 43, 51, 67, 79};

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Keeps 24 bits, which a float holds exactly, so both 0 and 1 can come out.
float Unit(uint32_t h) { return float(h & 0xffffffu) / float(0xffffff); }

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The % operator keeps the sign of a negative index, hence the second step: -1 with period 3 gives
// -1, then 2.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

/// Value noise in 0..1 repeating every `cells` along u and `cellsV` along v (u, v in 0..1).
float Noise(float u, float v, int cells, int cellsV, uint32_t seed) {
    const float x = u * float(cells), y = v * float(cellsV);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float tx = Smooth(x - float(x0)), ty = Smooth(y - float(y0));
    // Wrapping the lattice indices is what makes the noise tile: with 4 cells, the right neighbour
    // of cell 3 is cell 0 again.
    auto at = [&](int i, int j) { return Unit(Hash(uint32_t(Wrap(i, cells)), uint32_t(Wrap(j, cellsV)), seed)); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

/// Three octaves of Noise, 0..1.
float Fbm(float u, float v, int cells, uint32_t seed, int cellsV = 0) {
    if (cellsV <= 0) cellsV = cells;
    // The weights add up to 1, and doubling whole cell counts keeps each octave tileable. Seeds up
    // to seed + 2 are used here, so a caller wanting unrelated noise must offset its seed by at
    // least 3.
    return 0.57f * Noise(u, v, cells, cellsV, seed) + 0.29f * Noise(u, v, cells * 2, cellsV * 2, seed + 1) +
           0.14f * Noise(u, v, cells * 4, cellsV * 4, seed + 2);
}

struct Texel {
    float height; ///< 0..1
    float shade;  ///< albedo brightness, about 0.6..1
};

Texel SandAt(float u, float v, uint32_t seed) {
    // Wind ripples across v, bent by a slow warp, over grain.
    const float warp = Fbm(u, v, 3, seed);
    // Seven whole waves fit in the tile, so the sine meets itself at the top and bottom edges; a
    // fractional count would leave a seam.
    const float ripple = 0.5f + 0.5f * std::sin(Mathf::kPi * 2.0f * (7.0f * v + 1.5f * warp));
    const float grain = Unit(Hash(uint32_t(u * 4096.0f), uint32_t(v * 4096.0f), seed + 9));
    const float blotch = Fbm(u, v, 6, seed + 4);
    return {0.45f * ripple * (0.4f + blotch) + 0.3f * blotch + 0.15f * grain, 0.84f + 0.1f * blotch + 0.08f * (grain - 0.5f)};
}

Texel MudBrickAt(float u, float v, uint32_t seed) {
    // Six courses of three bricks (0.4 x 0.2 at the kit's scale), every other course shifted by half.
    constexpr int kCourses = 6, kBricks = 3;
    const int course = int(v * kCourses);
    // A shifted course runs past the last brick: u = 0.9 gives 2.7 + 0.5 = 3.2, so brick 3. Wrap
    // later turns that into brick 0, giving both halves of the brick cut by the tile edge one
    // tone.
    const float bu = u * kBricks + (course % 2 ? 0.5f : 0.0f);
    const int brick = int(std::floor(bu));
    const float fx = bu - float(brick), fy = v * kCourses - float(course);
    // Distance to the nearest brick side, scaled by the brick's 0.4 x 0.2 proportions so that
    // upright and level joints come out equally wide.
    const float edge = std::min(std::min(fx, 1.0f - fx) * 0.4f, std::min(fy, 1.0f - fy) * 0.2f);
    const float rough = Fbm(u, v, 16, seed);
    // 0 in the mortar, 1 on the brick. Noise moves the start of the ramp to roughen the outline:
    // with rough at 0.5 it runs from 0.006 to 0.026.
    const float face = Mathf::Clamp01((edge - 0.012f * rough) / 0.02f);
    const float tone = 0.84f + 0.12f * Unit(Hash(uint32_t(Wrap(brick, kBricks)), uint32_t(course), seed + 3));
    const float mortar = 0.8f + 0.08f * rough;
    return {0.55f * Smooth(face) + 0.45f * rough, mortar + (tone * (0.86f + 0.16f * rough) - mortar) * face};
}

Texel StoneAt(float u, float v, uint32_t seed) {
    // Coursed blocks: four courses of three, each course shifted by its own amount, the edges chipped.
    constexpr int kCourses = 4, kBlocks = 3;
    const int course = int(v * kCourses);
    const float shift = Unit(Hash(uint32_t(course), 1, seed));
    const float bu = u * kBlocks + shift;
    const int block = int(std::floor(bu));
    const float fx = bu - float(block), fy = v * kCourses - float(course);
    const float rough = Fbm(u, v, 8, seed + 5);
    const float chip = 0.04f * Fbm(u, v, 16, seed + 8);
    // The factor 1.5 makes the distance grow faster along u, so upright joints are two thirds as
    // wide as level ones.
    const float edge = std::min(std::min(fx, 1.0f - fx) / kBlocks * 1.5f, std::min(fy, 1.0f - fy) / kCourses);
    const float face = Smooth(Mathf::Clamp01((edge - chip) / 0.03f));
    const float tone = 0.8f + 0.16f * Unit(Hash(uint32_t(Wrap(block, kBlocks)), uint32_t(course), seed + 3));
    return {0.6f * face + 0.4f * rough, (0.62f + (tone - 0.62f) * face) * (0.88f + 0.14f * rough)};
}

Texel RockAt(float u, float v, uint32_t seed) {
    // Weathered: ridged noise for cracks and pits over a slow mottle.
    const float ridge = 1.0f - std::fabs(2.0f * Fbm(u, v, 6, seed) - 1.0f);
    const float mottle = Fbm(u, v, 3, seed + 4);
    // Squaring thins the crests: noise of 0.5 gives a ridge of 1, while 0.25 gives 0.5 and counts
    // as just 0.25.
    return {0.6f * ridge * ridge + 0.4f * mottle, 0.78f + 0.14f * mottle + 0.08f * ridge};
}

Texel WoodAt(float u, float v, uint32_t seed, int boards) {
    // Grain running along u; `boards` boards across v with a dark seam between them (0: one piece).
    const int board = boards > 0 ? int(v * float(boards)) : 0;
    const float fy = v * float(std::max(boards, 1)) - float(board);
    const float seam = boards > 0 ? Smooth(Mathf::Clamp01(std::min(fy, 1.0f - fy) / 0.06f)) : 1.0f;
    // Adding the board number to the seed bends the grain differently on each board; the jump
    // between two boards falls on their seam.
    const float warp = Fbm(u, v, 2, seed + uint32_t(board), 8);
    const float grain = 0.5f + 0.5f * std::sin(Mathf::kPi * 2.0f * (v * 36.0f + 4.0f * warp));
    const float fibre = Noise(u, v, 4, 96, seed + 7);
    const float tone = 0.82f + 0.12f * Unit(Hash(uint32_t(board), 0, seed + 2));
    return {0.55f * seam + 0.3f * grain + 0.15f * fibre,
            (tone - 0.14f * grain - 0.06f * fibre) * (0.55f + 0.45f * seam)};
}

Texel ClothAt(float u, float v, uint32_t seed) {
    // A plain weave: threads over and under in a checker, each thread rounded across its width.
    constexpr int kThreads = 24;
    // The even thread count lets the checker continue across the tile edge; an odd one would put
    // two like crossings side by side.
    const float x = u * kThreads, y = v * kThreads;
    const int ix = int(x), iy = int(y);
    const float across = std::sin(Mathf::kPi * (x - float(ix))), along = std::sin(Mathf::kPi * (y - float(iy)));
    const bool warpOnTop = (ix + iy) % 2 == 0;
    const float thread = warpOnTop ? across : along;
    const float slub = Fbm(u, v, 6, seed);
    return {0.8f * thread + 0.2f * slub, 0.8f + 0.12f * thread + 0.1f * (slub - 0.5f)};
}

Texel MetalAt(float u, float v, uint32_t seed) {
    // Brushed along u, with a few fine scratches and a faint mottle of wear.
    const float brush = Noise(u, v, 2, 128, seed);
    const float wear = Fbm(u, v, 4, seed + 3);
    const float scratch = Noise(u + 0.37f * v, v, 1, 48, seed + 6) > 0.93f ? 1.0f : 0.0f;
    // A scratch lowers the height but brightens the albedo; the constant 0.3 keeps the height from
    // going below zero.
    return {0.4f * brush + 0.4f * wear - 0.3f * scratch + 0.3f, 0.8f + 0.1f * brush + 0.08f * wear + 0.1f * scratch};
}

Texel At(Surface kind, float u, float v, uint32_t seed) {
    switch (kind) {
    case Surface::Sand: return SandAt(u, v, seed);
    case Surface::MudBrick: return MudBrickAt(u, v, seed);
    case Surface::Stone: return StoneAt(u, v, seed);
    case Surface::Rock: return RockAt(u, v, seed);
    case Surface::Wood: return WoodAt(u, v, seed, 0);
    case Surface::Planks: return WoodAt(u, v, seed, 4);
    case Surface::Cloth: return ClothAt(u, v, seed);
    case Surface::Metal: return MetalAt(u, v, seed);
    }
    // Reached just for a value outside the enum: flat and white.
    return {0.5f, 1.0f};
}

struct Look {
    float bump;         ///< how steep the height field reads in the normal map
    float tilesPerUnit; ///< world scale of one tile
    float gloss;
};
constexpr Look kLooks[kSurfaceCount] = {
    {1.2f, 0.35f, 0.0f}, // sand: a tile is about three units
    {2.0f, 0.8f, 0.0f},  // mud brick: 1.25 units, bricks of 0.4 x 0.2
    {2.0f, 0.5f, 0.0f},  // stone: blocks of about 0.7 x 0.5 units
    {2.5f, 0.6f, 0.0f},  // rock
    {2.0f, 1.5f, 0.2f},  // wood
    {2.0f, 1.0f, 0.1f},  // planks: boards a quarter unit wide
    {1.5f, 3.0f, 0.0f},  // cloth: threads about 1.4 cm apart
    {2.5f, 2.0f, 0.7f},  // metal
};
static_assert(std::size(kNames) == kSurfaceCount && std::size(kLooks) == kSurfaceCount);

// Clamps before rounding, so overshooting patterns saturate instead of wrapping. 0.5 becomes 128,
// the level of a flat normal's first two channels.
uint8_t Byte(float v) { return uint8_t(std::lround(255.0f * Mathf::Clamp01(v))); }
} // namespace

/// What the workers make; they hold it, so it outlives textures gone before them.
struct SurfaceTextures::Work {
    std::array<Maps, kSurfaceCount> made;
    int working = 0;
    std::mutex mutex;
    std::condition_variable finished;
};

void SurfaceTextures::PrepareInBackground() {
    // A batch not yet collected blocks a new one, so calling this again is harmless.
    if (m_work || !WorkerThreads::Enabled()) return;
    auto work = std::make_shared<Work>();
    for (size_t kind = 0; kind < m_maps.size(); ++kind)
        if (!m_maps[kind].albedo) {
            ++work->working;
            // Each worker holds its own reference to the Work and never touches this object, which
            // may therefore be destroyed while workers run.
            std::thread([work, kind] {
                // Made before the lock is taken, so the kinds are built side by side and the mutex
                // covers just the hand-over.
                Maps maps = Make(Surface(kind), kSeeds[kind]);
                std::lock_guard<std::mutex> lock(work->mutex);
                work->made[kind] = std::move(maps);
                --work->working;
                work->finished.notify_all();
            }).detach();
        }
    m_work = std::move(work);
}

bool SurfaceTextures::Ready() const {
    // No batch also counts as ready, so true does not promise that the maps exist.
    if (!m_work) return true;
    std::lock_guard<std::mutex> lock(m_work->mutex);
    return m_work->working == 0;
}

void SurfaceTextures::TakeMade() {
    if (!m_work) return;
    // Emptying m_work allows a later batch. The local reference is declared before the lock, so
    // the mutex outlives its unlocking.
    std::shared_ptr<Work> work = std::move(m_work);
    std::unique_lock<std::mutex> lock(work->mutex);
    // The condition is tested before sleeping, so workers that finished earlier are not waited for
    // in vain.
    work->finished.wait(lock, [&work] { return work->working == 0; });
    for (size_t kind = 0; kind < m_maps.size(); ++kind)
        if (work->made[kind].albedo) m_maps[kind] = std::move(work->made[kind]);
}

bool SurfaceTextures::MakeNextHere() {
    TakeMade();
    for (size_t kind = 0; kind < m_maps.size(); ++kind)
        if (!m_maps[kind].albedo) {
            m_maps[kind] = Make(Surface(kind), kSeeds[kind]);
            // From an empty start the eighth call returns true. If the last kind was already
            // there, the call that fills the final gap returns false and the next one returns
            // true.
            return kind + 1 == m_maps.size();
        }
    return true;
}

// Without workers no batch starts and this returns at once; Get then makes each kind when asked.
void SurfaceTextures::Prepare() {
    PrepareInBackground();
    TakeMade();
}

// Waits for the whole pending batch, not just the requested kind. The reference points into m_maps
// and lives as long as this object.
const SurfaceTextures::Maps& SurfaceTextures::Get(Surface kind) {
    TakeMade();
    Maps& maps = m_maps[size_t(kind)];
    if (!maps.albedo) maps = Make(kind, kSeeds[size_t(kind)]);
    return maps;
}

SurfaceTextures::Maps SurfaceTextures::Make(Surface kind, uint32_t seed, int size) {
    size = std::max(size, 8);
    const size_t n = size_t(size);
    std::vector<float> height(n * n);
    std::vector<uint8_t> albedo(n * n * 4), normal(n * n * 4);
    // Rows run from the top down, the top row at v = 1.
    for (size_t y = 0; y < n; ++y)
        for (size_t x = 0; x < n; ++x) {
            // Sampling at texel centres keeps u and v strictly between 0 and 1, so int(v *
            // kCourses) stays below kCourses.
            const Texel t = At(kind, (float(x) + 0.5f) / float(n), 1.0f - (float(y) + 0.5f) / float(n), seed);
            height[y * n + x] = t.height;
            uint8_t* p = &albedo[(y * n + x) * 4];
            p[0] = p[1] = p[2] = Byte(t.shade);
            p[3] = 255;
        }
    // At twice the size neighbouring heights differ about half as much, so the factor grows with n
    // to keep the slopes alike.
    const float bump = kLooks[size_t(kind)].bump * float(n) / 128.0f;
    // Callers step back by adding n - 1, since an unsigned index cannot go below zero.
    auto h = [&](size_t x, size_t y) { return height[(y % n) * n + (x % n)]; };
    for (size_t y = 0; y < n; ++y)
        for (size_t x = 0; x < n; ++x) {
            const float du = (h(x + 1, y) - h(x + n - 1, y)) * 0.5f * bump;
            // Rows run downwards while v runs up, so the row above is the +v side.
            const float dv = (h(x, y + n - 1) - h(x, y + 1)) * 0.5f * bump;
            const float length = std::sqrt(du * du + dv * dv + 1.0f);
            uint8_t* p = &normal[(y * n + x) * 4];
            // Packs the unit normal (-du, -dv, 1) / length from -1..1 into 0..1, so it leans away
            // from rising height.
            p[0] = Byte(0.5f - 0.5f * du / length);
            p[1] = Byte(0.5f - 0.5f * dv / length);
            p[2] = Byte(0.5f + 0.5f / length);
            p[3] = Byte(Fbm((float(x) + 0.5f) / float(n), (float(y) + 0.5f) / float(n), 4, seed + 99));
        }
    const std::string name = kNames[size_t(kind)];
    return {std::make_shared<Texture>(name, size, size, std::move(albedo)),
            std::make_shared<Texture>(name + "Normal", size, size, std::move(normal)),
            kLooks[size_t(kind)].tilesPerUnit, kLooks[size_t(kind)].gloss};
}
