#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
struct NavMeshBuildInput;

/// A baked, tiled Detour navigation mesh. Immutable once built; shared by the queries and the
/// crowd that run on it. Recast and Detour stay behind this file (only forward declarations here).
class BakedNavMesh {
public:
    ~BakedNavMesh();
    BakedNavMesh(const BakedNavMesh&) = delete;
    BakedNavMesh& operator=(const BakedNavMesh&) = delete;

    /// Bakes `input`, tiles in parallel on up to `threads` worker threads (0: one per core the process may use, at most 8).
    /// Returns nullptr and logs why when nothing walkable comes out or the input is bad.
    /// Main thread (it logs); the workers only run Recast.
    static std::unique_ptr<BakedNavMesh> Bake(const NavMeshBuildInput& input, int threads = 0);

    /// Raised whenever a change to the bake or to ToBytes makes meshes kept on disk wrong.
    static constexpr uint32_t kVersion = 1;

    /// The mesh as bytes for a file: its grid, the agent it was baked for, then each tile's Detour data.
    std::vector<uint8_t> ToBytes() const;
    /// A mesh from ToBytes' bytes; nullptr when they do not hold a whole mesh of Detour's tile format.
    static std::unique_ptr<BakedNavMesh> FromBytes(const std::vector<uint8_t>& bytes);

    dtNavMesh& Mesh() const { return *m_mesh; }
    int TileCount() const { return m_tileCount; }
    int PolygonCount() const { return m_polygonCount; }
    /// Largest vertex count of a single tile (each must stay under 0xffff).
    int MaxTileVertices() const { return m_maxTileVertices; }
    /// Agent dimensions the mesh was baked for.
    float AgentRadius() const { return m_agentRadius; }
    float AgentHeight() const { return m_agentHeight; }

private:
    BakedNavMesh() = default;
    dtNavMesh* m_mesh = nullptr;
    int m_tileCount = 0;
    int m_polygonCount = 0;
    int m_maxTileVertices = 0;
    float m_agentRadius = 0.0f;
    float m_agentHeight = 0.0f;
};
