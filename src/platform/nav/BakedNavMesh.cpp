/*
 * Bakes triangles into a tiled Detour navigation mesh, and turns a finished mesh into bytes and
 * back. Bake checks the input, lays a grid of square tiles over its bounds, bins the triangles and
 * runs BuildTile per tile, possibly on several threads; the calling thread then adds the results
 * to the mesh. ToBytes writes a MeshLayout followed by size-prefixed tiles, and FromBytes reads
 * that same layout, so the two must change together. Tile data lives in Detour's allocator and
 * belongs to this code until addTile succeeds, after which the mesh frees it.
 */
#include "platform/nav/BakedNavMesh.h"

#include "platform/log/Log.h"
#include "platform/nav/NavMeshBuildInput.h"
#include "platform/nav/NavMeshFlags.h"
#include "platform/services/WorkerThreads.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Frees a Recast object at scope end.
template <class T, void (*Free)(T*)> struct RcPtr {
    // Null when the allocation failed, so callers test p before using * or ->. Recast's free
    // functions accept null.
    T* p;
    explicit RcPtr(T* ptr) : p(ptr) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

// Outcome of one tile. Null data with a null failedStep means no walkable ground, which is not an
// error. Non-null data must either go to the mesh or be released with dtFree.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    int vertices = 0;
    int polygons = 0;
    const char* failedStep = nullptr; // nullptr: built (or simply empty)
};

// Tile layout shared by all BuildTile calls, which only read it. tileWorld is tileSize times the
// cell size, the side of a tile without its border.
struct Grid {
    float bmin[3];
    float bmax[3];
    int tilesX;
    int tilesZ;
    int tileSize;   // cells
    int borderSize; // cells
    float tileWorld;
};

// Per-tile bake of one square of the world, with a border so neighbours stitch up.
TileResult BuildTile(const NavMeshBuildInput& input, const NavMeshBuildSettings& s, const Grid& grid, int tx,
                     int tz, const std::vector<int>& tris) {
    TileResult out;
    if (tris.empty()) return out;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than the real one. With cells 0.2 high, a height of 1.9 gives 10 cells and a
    // climb of 0.5 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = s.maxVertsPerPoly;
    cfg.tileSize = grid.tileSize;
    cfg.borderSize = grid.borderSize;
    // The border lies on both sides: 64 cells with a border of 5 make a field 74 cells wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Recast takes 0 as no height sampling. With 0.3 cells, distances below 0.27 switch it off, as
    // sampling finer than the cells adds nothing.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    // The box grows by the border, so neighbouring tiles voxelise the same strip and their edges
    // match. With 0.3 cells, 64-cell tiles and a border of 5, tile 1 runs from 17.7 to 39.9 past
    // the origin: 22.2 units, or 74 cells. Y keeps the full range of the input.
    cfg.bmin[0] = grid.bmin[0] + tx * grid.tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = grid.bmin[1];
    cfg.bmin[2] = grid.bmin[2] + tz * grid.tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = grid.bmin[0] + (tx + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = grid.bmax[1];
    cfg.bmax[2] = grid.bmin[2] + (tz + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;

    // Logging and timers are off, so failures are reported through failedStep. A context per call
    // also means threads share none.
    rcContext ctx(false);
    // Recast reads the vertices as packed x, y, z floats, so Vector3 must hold exactly those three
    // floats.
    const float* verts = &input.vertices[0].x;
    const int nv = static_cast<int>(input.vertices.size());
    const int nt = static_cast<int>(tris.size() / 3);

    RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.failedStep = "heightfield";
        return out;
    }
    // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones
    // are still rasterised, because they block the space they fill.
    std::vector<unsigned char> areas(nt, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
        out.failedStep = "rasterise";
        return out;
    }
    // The order matters: the first filter makes low obstacles such as kerbs walkable when they can
    // be stepped onto, then the other two remove ledges and spans with too little headroom,
    // including among those just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        out.failedStep = "compact heightfield";
        return out;
    }
    // Pulls the walkable area back from walls and drops by the agent's radius, so a path followed
    // by the agent's centre keeps its body clear.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        out.failedStep = "erode";
        return out;
    }
    // The region step needs the distance field built first. Passing the border size keeps border
    // cells out of the regions, so overlapping strips don't yield duplicate polygons.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.failedStep = "regions";
        return out;
    }
    RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        out.failedStep = "contours";
        return out;
    }
    // No contours means no walkable ground here. failedStep stays null, so Bake skips the tile
    // without logging an error.
    if (cset->nconts == 0) return out;
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        // Also what happens past 0xfffe vertices in one tile.
        out.failedStep = "polygon mesh (too many vertices in one tile? use smaller tiles)";
        return out;
    }
    if (pmesh->npolys == 0) return out;
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.failedStep = "detail mesh";
        return out;
    }
    // Detour's standard query filter rejects polygons whose flags are 0, so without this step no
    // polygon could be found or crossed.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalk : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Detour's tile y runs along the world's z axis.
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success the buffer comes from dtAlloc and is handed to the caller through out.data. The
    // call refuses more than 6 vertices per polygon, which Sanitised rules out beforehand.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.failedStep = "tile data (more than 0xfffe vertices?)";
        return out;
    }
    out.vertices = pmesh->nverts;
    out.polygons = pmesh->npolys;
    return out;
}

// Replaces unusable settings with the defaults, saying which.
NavMeshBuildSettings Sanitised(const NavMeshBuildSettings& in) {
    NavMeshBuildSettings s = in;
    const NavMeshBuildSettings d;
    auto fix = [](auto& value, auto fallback, bool bad, const char* name) {
        if (!bad) return;
        Log::Warning(std::string("NavMesh: bad build setting ") + name + ", using the default");
        value = fallback;
    };
    // The float checks are negated so that NaN, which fails every such comparison, also counts as
    // bad.
    fix(s.cellSize, d.cellSize, !(s.cellSize > 0.01f), "cellSize");
    fix(s.cellHeight, d.cellHeight, !(s.cellHeight > 0.01f), "cellHeight");
    fix(s.agentHeight, d.agentHeight, !(s.agentHeight > 0.0f), "agentHeight");
    fix(s.agentRadius, d.agentRadius, !(s.agentRadius >= 0.0f), "agentRadius");
    fix(s.agentMaxClimb, d.agentMaxClimb, !(s.agentMaxClimb >= 0.0f), "agentMaxClimb");
    fix(s.agentMaxSlope, d.agentMaxSlope, !(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f),
        "agentMaxSlope");
    fix(s.maxEdgeLength, d.maxEdgeLength, !(s.maxEdgeLength >= 0.0f), "maxEdgeLength");
    fix(s.maxVertsPerPoly, d.maxVertsPerPoly, s.maxVertsPerPoly < 3 || s.maxVertsPerPoly > 6,
        "maxVertsPerPoly");
    fix(s.tileSizeCells, d.tileSizeCells, s.tileSizeCells < 16 || s.tileSizeCells > 1024, "tileSizeCells");
    return s;
}

// Smallest number of bits that can tell v values apart: 1 gives 0, 5 gives 3 and 64 gives 6.
int CeilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

} // namespace

// Also frees the tile data, which was added with DT_TILE_FREE_DATA. A null mesh is accepted, as
// when a bake or load stops early.
BakedNavMesh::~BakedNavMesh() {
    dtFreeNavMesh(m_mesh);
}

// Returns null for unusable input, a failed setup or no walkable ground. A tile that fails is
// logged and left out while the rest of the bake goes on.
std::unique_ptr<BakedNavMesh> BakedNavMesh::Bake(const NavMeshBuildInput& input, int threads) {
    const int nv = static_cast<int>(input.vertices.size());
    if (input.indices.empty() || nv == 0) {
        Log::Warning("NavMesh: nothing to bake (no triangles)");
        return nullptr;
    }
    if (input.indices.size() % 3 != 0) {
        Log::Error("NavMesh: index count is not a multiple of 3");
        return nullptr;
    }
    // Recast uses the indices unchecked, so a bad one would read outside the vertex array.
    for (int i : input.indices)
        if (i < 0 || i >= nv) {
            Log::Error("NavMesh: triangle index " + std::to_string(i) + " is out of range");
            return nullptr;
        }
    // A NaN or infinity would spoil the bounds, and with them the grid size and the float-to-int
    // casts below.
    for (const Vector3& v : input.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Log::Error("NavMesh: a vertex is not finite");
            return nullptr;
        }
    const NavMeshBuildSettings s = Sanitised(input.settings);

    Grid grid{};
    rcCalcBounds(&input.vertices[0].x, nv, grid.bmin, grid.bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, s.cellSize, &gw, &gh);
    grid.tileSize = s.tileSizeCells;
    // Erosion eats in from the edge of the field by the agent radius; the border absorbs that,
    // with 3 cells to spare. A radius of 0.5 with 0.3 cells gives 2 + 3 = 5.
    grid.borderSize = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
    grid.tileWorld = grid.tileSize * s.cellSize;
    // Rounds up so a partly filled last tile is kept: 130 cells in tiles of 64 give 193 / 64 = 3.
    // At least 1 covers input with no extent on an axis.
    grid.tilesX = std::max(1, (gw + grid.tileSize - 1) / grid.tileSize);
    grid.tilesZ = std::max(1, (gh + grid.tileSize - 1) / grid.tileSize);
    const int tileCount = grid.tilesX * grid.tilesZ;
    // Detour packs tile and polygon ids into 22 bits of a 32-bit reference.
    const int tileBits = CeilLog2(static_cast<unsigned>(tileCount));
    // 20 tiles take 5 bits and leave 17, or 131072 polygons per tile. The other 10 bits of a
    // reference hold Detour's salt, the fewest its init accepts.
    const int polyBits = 22 - tileBits;
    // The limit is 4096 tiles, each with room for 1024 polygons.
    if (polyBits < 10) {
        Log::Error("NavMesh: " + std::to_string(tileCount) +
                   " tiles do not fit polygon references; raise "
                   "tileSizeCells");
        return nullptr;
    }

    // Bin triangles into the tiles their bounds (plus border) touch.
    std::vector<std::vector<int>> tileTris(tileCount);
    const float border = grid.borderSize * s.cellSize;
    for (size_t t = 0; t + 2 < input.indices.size(); t += 3) {
        const Vector3& a = input.vertices[input.indices[t]];
        const Vector3& b = input.vertices[input.indices[t + 1]];
        const Vector3& c = input.vertices[input.indices[t + 2]];
        // The border must be included, or a tile would miss geometry its neighbour sees and their
        // edges would differ. With 19.2-unit tiles and a 1.5 border, a triangle from 18 to 19
        // spans 16.5 to 20.5 and goes to tiles 0 and 1.
        const float minX = std::min({a.x, b.x, c.x}) - border - grid.bmin[0];
        const float maxX = std::max({a.x, b.x, c.x}) + border - grid.bmin[0];
        const float minZ = std::min({a.z, b.z, c.z}) - border - grid.bmin[2];
        const float maxZ = std::max({a.z, b.z, c.z}) + border - grid.bmin[2];
        // Clamping is needed because the added border reaches past the grid at its outer edges,
        // giving -1 or tilesX.
        const int x0 = std::clamp(static_cast<int>(std::floor(minX / grid.tileWorld)), 0, grid.tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor(maxX / grid.tileWorld)), 0, grid.tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor(minZ / grid.tileWorld)), 0, grid.tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor(maxZ / grid.tileWorld)), 0, grid.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                // Row by row, matching the i % tilesX and i / tilesX used below. The indices still
                // refer to the full vertex array.
                auto& list = tileTris[z * grid.tilesX + x];
                list.insert(list.end(), {input.indices[t], input.indices[t + 1], input.indices[t + 2]});
            }
    }

    // Zero or less picks the worker count, at most 8. More threads than tiles would have nothing
    // to do.
    if (threads <= 0) threads = static_cast<int>(std::min(WorkerThreads::Count(), 8u));
    threads = std::min(threads, tileCount);
    std::vector<TileResult> results(tileCount);
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter gives each tile to exactly one thread, and each writes only its own
        // slot in results, so no lock is needed. Threads that draw cheap tiles simply take more.
        for (int i = next++; i < tileCount; i = next++)
            results[i] = BuildTile(input, s, grid, i % grid.tilesX, i / grid.tilesX, tileTris[i]);
    };
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i)
            pool.emplace_back(work);
        // The workers hold references to locals of this function, and results is read next, so all
        // must finish first.
        for (auto& t : pool)
            t.join();
    }

    auto baked = std::unique_ptr<BakedNavMesh>(new BakedNavMesh());
    baked->m_agentRadius = s.agentRadius;
    baked->m_agentHeight = s.agentHeight;
    baked->m_mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    // The origin and tile size must equal those used for the tile bounds in BuildTile, or Detour
    // would look for tiles in the wrong place.
    std::copy(grid.bmin, grid.bmin + 3, params.orig);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = tileCount;
    params.maxPolys = 1 << polyBits;
    bool ok = baked->m_mesh && dtStatusSucceed(baked->m_mesh->init(&params));
    if (!ok) Log::Error("NavMesh: could not set up the tiled mesh");
    // Runs even when setup failed, because the finished tiles still own buffers that have to be
    // freed.
    for (int i = 0; i < tileCount; ++i) {
        TileResult& r = results[i];
        if (r.failedStep && ok) {
            Log::Error("NavMesh: tile (" + std::to_string(i % grid.tilesX) + ", " +
                       std::to_string(i / grid.tilesX) + ") failed at " + r.failedStep + "; it is left out");
        }
        if (!r.data) continue;
        // A tile with more polygons than polyBits can number would not fit the references. If
        // addTile fails, the buffer is still ours, hence the dtFree.
        if (!ok || r.polygons > params.maxPolys ||
            dtStatusFailed(baked->m_mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            if (ok) Log::Error("NavMesh: a tile could not be added");
            dtFree(r.data);
            continue;
        }
        ++baked->m_tileCount;
        baked->m_polygonCount += r.polygons;
        baked->m_maxTileVertices = std::max(baked->m_maxTileVertices, r.vertices);
    }
    if (!ok) return nullptr;
    if (baked->m_polygonCount == 0) {
        Log::Warning("NavMesh: the bake found no walkable ground");
        return nullptr;
    }
    return baked;
}

namespace {
// What a mesh file holds before its tiles.
struct MeshLayout {
    // Ten 4-byte fields, 40 bytes without padding, copied raw in the machine's byte order. Adding
    // or reordering fields makes existing data unreadable.
    float origin[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
    float agentRadius;
    float agentHeight;
    int32_t tileCount;
};

// The byte size Detour's tile layout gives these counts; -1 when a count is negative.
int64_t TileBytes(const dtMeshHeader& h) {
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts)
        if (c < 0) return -1;
    // Detour pads each block to 4 bytes: 5 becomes 8, and 8 stays 8. The sums are 64-bit so that
    // huge counts cannot overflow.
    auto aligned = [](int64_t bytes) { return (bytes + 3) & ~int64_t(3); };
    return aligned(sizeof(dtMeshHeader)) + aligned(int64_t(sizeof(float)) * 3 * h.vertCount) +
           aligned(int64_t(sizeof(dtPoly)) * h.polyCount) + aligned(int64_t(sizeof(dtLink)) * h.maxLinkCount) +
           aligned(int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount) +
           aligned(int64_t(sizeof(float)) * 3 * h.detailVertCount) + aligned(int64_t(4) * h.detailTriCount) +
           aligned(int64_t(sizeof(dtBVNode)) * h.bvNodeCount) +
           aligned(int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
}

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> BakedNavMesh::ToBytes() const {
    const dtNavMesh& mesh = *m_mesh;
    const dtNavMeshParams& params = *mesh.getParams();
    MeshLayout layout{};
    std::copy(params.orig, params.orig + 3, layout.origin);
    layout.tileWidth = params.tileWidth;
    layout.tileHeight = params.tileHeight;
    layout.maxTiles = params.maxTiles;
    layout.maxPolys = params.maxPolys;
    layout.agentRadius = m_agentRadius;
    layout.agentHeight = m_agentHeight;
    // Must equal the number of tiles the loop writes, since FromBytes reads exactly this many.
    layout.tileCount = m_tileCount;
    std::vector<uint8_t> out;
    Append(out, &layout, sizeof layout);
    // In slot order, so reading them back gives every polygon the reference it had.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots that hold no tile have no header.
        if (!tile || !tile->header || !tile->data) continue;
        const int32_t size = tile->dataSize;
        Append(out, &size, sizeof size);
        Append(out, tile->data, static_cast<size_t>(size));
    }
    return out;
}

// Rebuilds a mesh from ToBytes output, or returns null at the first mismatch. Tiles already added
// are then freed along with the partly built mesh.
std::unique_ptr<BakedNavMesh> BakedNavMesh::FromBytes(const std::vector<uint8_t>& bytes) {
    MeshLayout layout{};
    if (bytes.size() < sizeof layout) return nullptr;
    std::memcpy(&layout, bytes.data(), sizeof layout);
    // The negated float checks also turn away NaN.
    if (layout.tileCount <= 0 || layout.tileCount > layout.maxTiles || layout.maxPolys <= 0 ||
        !(layout.agentRadius >= 0.0f) || !(layout.agentHeight > 0.0f))
        return nullptr;
    auto baked = std::unique_ptr<BakedNavMesh>(new BakedNavMesh());
    baked->m_agentRadius = layout.agentRadius;
    baked->m_agentHeight = layout.agentHeight;
    baked->m_mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    std::copy(layout.origin, layout.origin + 3, params.orig);
    params.tileWidth = layout.tileWidth;
    params.tileHeight = layout.tileHeight;
    params.maxTiles = layout.maxTiles;
    params.maxPolys = layout.maxPolys;
    if (!baked->m_mesh || dtStatusFailed(baked->m_mesh->init(&params))) return nullptr;
    size_t at = sizeof layout;
    for (int t = 0; t < layout.tileCount; ++t) {
        int32_t size = 0;
        // The checks keep at from passing the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < sizeof size) return nullptr;
        std::memcpy(&size, &bytes[at], sizeof size);
        at += sizeof size;
        // Turns away negative sizes before the cast to size_t, and ensures a whole header is there
        // to copy.
        if (size < int32_t(sizeof(dtMeshHeader)) || bytes.size() - at < size_t(size)) return nullptr;
        dtMeshHeader header{};
        // Copied out rather than read in place, as the byte offset need not suit the header's
        // alignment.
        std::memcpy(&header, &bytes[at], sizeof header);
        // addTile derives its pointers into the block from the header's counts, so they must add
        // up to exactly the stored size.
        if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
            TileBytes(header) != size || header.polyCount > layout.maxPolys)
            return nullptr;
        // The mesh will release this with dtFree, so it has to come from dtAlloc.
        auto* data = static_cast<unsigned char*>(dtAlloc(size_t(size), DT_ALLOC_PERM));
        if (!data) return nullptr;
        std::memcpy(data, &bytes[at], size_t(size));
        at += size_t(size);
        if (dtStatusFailed(baked->m_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return nullptr;
        }
        ++baked->m_tileCount;
        baked->m_polygonCount += header.polyCount;
        baked->m_maxTileVertices = std::max(baked->m_maxTileVertices, header.vertCount);
    }
    // Leftover bytes mean the data does not match its tile count. A mesh without polygons is
    // refused, as in Bake.
    if (at != bytes.size() || baked->m_polygonCount == 0) return nullptr;
    return baked;
}
