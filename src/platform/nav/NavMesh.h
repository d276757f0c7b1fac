#pragma once

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/scene/EngineSubsystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <optional>

class BakedNavMesh;
class NavMeshAgent;
class Scene;
struct NavMeshBuildInput;

/// The navigation service: one active navigation mesh, queries on it, and the crowd of
/// NavMeshAgents walking it. Bakes are cached for the run by a hash of geometry and settings,
/// so reloading a scene reuses its mesh. Reached through `engine.Subsystems().Get<NavMesh>()`.
/// Main thread only (a bake runs on worker threads; a scene's bake goes on while the scene is built).
class NavMesh final : public EngineSubsystem {
public:
    NavMesh();
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Makes the mesh for `input` active now, baking it unless an identical input was baked
    /// earlier in the run. It belongs to no scene: it stays until replaced or cleared. False
    /// (logged) when the input is bad or nothing walkable comes out; there is then no active mesh.
    /// Registered agents are placed on a new mesh, their paths dropped.
    bool Bake(const NavMeshBuildInput& input);
    /// Collects the world-space triangles of every NavMeshSource on an active object of `scene`
    /// and bakes them on a worker (or takes them from the cache) with `settings`. Scene builders call
    /// it once their geometry is placed and build the rest meanwhile. The mesh belongs to `scene`: it
    /// becomes active once `scene` is the loaded scene (until then the previous scene's agents keep
    /// its mesh) and goes when `scene` unloads; the first query or agent after that waits for the
    /// bake if it still runs. False (logged) when the scene has no usable geometry.
    bool BakeScene(const Scene& scene, const NavMeshBuildSettings& settings = {});
    /// True while the worker of BakeScene still bakes (a loading screen polls it).
    bool Baking() const;
    /// Takes the bake of BakeScene now, waiting for its worker if it still runs, and logs it. False
    /// when it failed (logged) or there was none.
    bool FinishBake();
    /// Drops the active mesh (the cache keeps it); agents stay registered but off the mesh.
    void Clear();
    /// Keeps baked meshes in `directory` as well (see NavMeshDiskCache), so a later run reads them
    /// instead of baking; a damaged or stale file is baked again and replaced. Empty: the run only.
    void CacheOnDisk(std::string directory);

    bool HasMesh() const;
    /// Bakes actually run this run (cache hits excluded).
    int BakeCount() const;
    /// Bake calls answered from the cache (the run's or the disk's).
    int CacheHits() const;
    /// Tiles and polygons of the active mesh (0 without one).
    int TileCount() const;
    int PolygonCount() const;

    /// The point on the mesh nearest `point`, if one lies within `maxDistance` (scene units).
    std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance) const;
    /// Path from `from` to `to`; each end is first snapped to the mesh (2 units sideways, 4 up
    /// or down). Invalid when an end is off the mesh; Partial when `to` cannot be reached (it then
    /// ends at the reachable point nearest `to`) or the search ran out of its 8192 nodes.
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to) const;

    /// Agents on the mesh (registered agents that were placed).
    int AgentCount() const;
    /// Moves every agent by `deltaSeconds` and writes their objects' positions (never rotations).
    /// Update calls it with the frame's scaled delta time.
    void Tick(float deltaSeconds);

    void Update() override;
    void SceneUnloading() override;

private:
    friend class NavMeshAgent;
    struct Impl;

    // The cached mesh for `input`, baked when new; nullptr when the bake fails.
    std::shared_ptr<BakedNavMesh> Obtain(const NavMeshBuildInput& input);
    // The run's cached mesh for `key` (a hit counted), or nullptr.
    std::shared_ptr<BakedNavMesh> Known(uint64_t key);
    // The mesh of `key` from the disk cache; nullptr (logged when the file is unusable) without one.
    std::shared_ptr<BakedNavMesh> ReadFromDisk(uint64_t key);

    // Agent side: slots index the agents registered here.
    int Register(NavMeshAgent& agent);
    void Unregister(int slot);
    void RefreshAgentParameters(int slot);
    bool SetAgentDestination(int slot, const Vector3& target);
    void ResetAgentPath(int slot);
    bool WarpAgent(int slot, const Vector3& position);
    bool AgentOnMesh(int slot) const;
    bool AgentHasPath(int slot) const;
    bool AgentPathPending(int slot) const;
    NavMeshPathStatus AgentPathStatus(int slot) const;
    float AgentRemainingDistance(int slot) const;
    Vector3 AgentSteeringTarget(int slot) const;
    Vector3 AgentVelocity(int slot) const;
    Vector3 AgentDestination(int slot) const;

    std::unique_ptr<Impl> m_impl;
};
