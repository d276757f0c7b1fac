#pragma once

#include <cstdint>
#include <memory>
#include <string>

class BakedNavMesh;

/// Baked navigation meshes kept on disk, one file per key (a hash of the geometry and the bake
/// settings), so a later run reads the mesh instead of baking it. A file is checked whole when read
/// (its size, key, Detour's and the bake's versions and a checksum, and each tile against Detour's layout) and is written under a
/// temporary name, then renamed. Any thread; it logs nothing.
class NavMeshDiskCache {
public:
    enum class Lookup { Hit, Missing, Damaged };
    /// Files larger than this are refused unread.
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;

    /// A cache in `directory`; an empty directory caches nothing.
    explicit NavMeshDiskCache(std::string directory = {});

    /// $XDG_CACHE_HOME/wickmaw/navmesh, else ~/.cache/wickmaw/navmesh; empty without either.
    static std::string DefaultDirectory();

    /// Sets `mesh` from the key's file; Damaged for a short, foreign, oversized or corrupt file, or
    /// one that is not a regular file.
    Lookup Read(uint64_t key, std::unique_ptr<BakedNavMesh>& mesh) const;
    /// Stores `mesh` under `key`; false when the folder or file cannot be written.
    bool Write(uint64_t key, const BakedNavMesh& mesh) const;
    bool Enabled() const { return !m_directory.empty(); }
    std::string PathOf(uint64_t key) const;

private:
    std::string m_directory;
};
