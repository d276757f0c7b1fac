#include "platform/nav/NavMesh.h"

#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"
#include "platform/nav/BakedNavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuildInput.h"
#include "platform/nav/NavMeshDiskCache.h"
#include "platform/nav/NavMeshFlags.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/WorkerThreads.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxStraightPath = 256;
constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
// How far a path end, destination or agent is snapped onto the mesh.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};
// Arrival slack on top of the stopping distance (the crowd slows down asymptotically).
constexpr float kArriveEpsilon = 0.05f;
constexpr int kAvoidanceType = 1;
// A crowd corridor holds 256 polygons and DetourCrowd asserts when a path fills it, so long trips
// are handed to the crowd in stretches of at most this many polygons of our own path.
constexpr int kStretchPolys = 128;
// The next stretch is asked for this far before the current one ends.
constexpr float kRestretchDistance = 8.0f;

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// A bake running on a worker thread; the main thread picks its mesh up (and writes its log lines).
struct BakeJob {
    NavMeshBuildInput input;
    uint64_t key = 0;
    std::shared_ptr<BakedNavMesh> mesh;
    // Read from the disk cache rather than baked.
    bool read = false;
    LogCapture log;
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;

    static std::shared_ptr<BakeJob> Start(NavMeshBuildInput input, uint64_t key) {
        auto job = std::make_shared<BakeJob>();
        job->input = std::move(input);
        job->key = key;
        auto bake = [job] {
            {
                LogCapture::Scope scope(job->log);
                job->mesh = BakedNavMesh::Bake(job->input);
            }
            std::lock_guard<std::mutex> lock(job->mutex);
            job->done = true;
            job->finished.notify_all();
        };
        // Detached: a scene dropped before its mesh is picked up leaves the worker to finish alone.
        if (WorkerThreads::Enabled()) std::thread(bake).detach();
        else bake();
        return job;
    }

    // A job done from the start: the mesh the disk cache held, logged when picked up like a bake.
    static std::shared_ptr<BakeJob> Read(std::shared_ptr<BakedNavMesh> mesh, NavMeshBuildInput input, uint64_t key) {
        auto job = std::make_shared<BakeJob>();
        job->input = std::move(input);
        job->key = key;
        job->mesh = std::move(mesh);
        job->read = job->done = true;
        return job;
    }

    void Wait() {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [this] { return done.load(); });
    }
};

struct AgentSlot {
    Ref<NavMeshAgent> agent;
    bool used = false;
    int crowdIndex = -1;
    bool hasTarget = false;
    bool pathReady = false; // the crowd has had a corridor for this destination
    bool halted = false;    // within stopping distance: crowd speed 0
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    Vector3 destination; // snapped onto the mesh
    // Where the trip ends: the destination, or the reachable point nearest it.
    Vector3 tripEnd;
    dtPolyRef tripEndRef = 0;
    // The crowd walks long trips in stretches; this one ends here.
    Vector3 stretchEnd;
    bool finalStretch = true;
    float tailLength = 0.0f; // path length from stretchEnd to tripEnd
};
} // namespace

struct NavMesh::Impl {
    std::unordered_map<uint64_t, std::shared_ptr<BakedNavMesh>> cache;
    NavMeshDiskCache disk;
    std::shared_ptr<BakedNavMesh> active;
    // A source of the scene the active mesh belongs to; empty when it came from a plain Bake.
    // Scenes are told apart through a source, whose Ref knows when its scene is gone.
    Ref<NavMeshSource> activeOwner;
    // A scene's mesh waits here until that scene is the loaded one (while a scene is built, the
    // previous one is still loaded and its agents keep walking its mesh).
    std::shared_ptr<BakedNavMesh> pending;
    Ref<NavMeshSource> pendingOwner;
    // The scene's bake while a worker runs it; its mesh becomes `pending` once picked up.
    std::shared_ptr<BakeJob> baking;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<AgentSlot> slots;
    int bakes = 0;
    int cacheHits = 0;

    static bool InLoadedScene(const NavMeshSource& source) {
        const Scene& scene = source.GetObject().GetScene();
        return &scene.GetEngine().Scenes().ActiveScene() == &scene;
    }

    void DropPending() {
        pending.reset();
        pendingOwner.Reset();
        baking.reset();
    }

    // Keeps a mesh for the run, baked or read from disk, with the same line either way: a run's trace
    // does not depend on what the disk cache holds.
    std::shared_ptr<BakedNavMesh> Keep(uint64_t key, std::shared_ptr<BakedNavMesh> baked, size_t triangles) {
        Log::Info("NavMesh: baked " + std::to_string(baked->TileCount()) + " tiles, " +
                  std::to_string(baked->PolygonCount()) + " polygons from " + std::to_string(triangles) +
                  " triangles");
        cache.emplace(key, baked);
        return baked;
    }

    // Writes a fresh bake to the disk cache, when there is one.
    std::shared_ptr<BakedNavMesh> Stored(uint64_t key, std::shared_ptr<BakedNavMesh> baked) {
        if (disk.Enabled() && !disk.Write(key, *baked))
            Log::Warning("NavMesh: could not write " + disk.PathOf(key) + "; the next run bakes again");
        return baked;
    }

    // Waits for the worker's bake if it is still running and makes its mesh the pending one.
    void TakeBake() {
        if (!baking) return;
        std::shared_ptr<BakeJob> job = std::exchange(baking, nullptr);
        job->Wait();
        job->log.Replay();
        if (!job->mesh) {
            pendingOwner.Reset();
            return;
        }
        std::shared_ptr<BakedNavMesh> mesh = std::move(job->mesh);
        if (!job->read) mesh = Stored(job->key, std::move(mesh));
        pending = Keep(job->key, std::move(mesh), job->input.TriangleCount());
    }

    // Activates the pending mesh once its scene is the loaded one; forgets it when the scene is gone.
    void ResolvePending() {
        if (!pending && !baking) return;
        NavMeshSource* owner = pendingOwner.Get();
        if (!owner) {
            DropPending();
            return;
        }
        if (!InLoadedScene(*owner)) return;
        TakeBake();
        if (!pending) return;
        std::shared_ptr<BakedNavMesh> mesh = std::exchange(pending, nullptr);
        pendingOwner.Reset();
        if (Activate(std::move(mesh))) activeOwner = owner;
    }

    Impl() {
        filter.setIncludeFlags(kNavPolyWalk);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Release(); }

    void Release() {
        dtFreeCrowd(crowd);
        crowd = nullptr;
        dtFreeNavMeshQuery(query);
        query = nullptr;
        active.reset();
        activeOwner.Reset();
        for (AgentSlot& s : slots)
            ForgetPlacement(s);
    }

    static void ForgetPlacement(AgentSlot& s) {
        s.crowdIndex = -1;
        s.hasTarget = false;
        s.pathReady = false;
        s.halted = false;
        s.status = NavMeshPathStatus::Invalid;
    }

    bool Activate(std::shared_ptr<BakedNavMesh> mesh) {
        if (mesh == active) return true;
        Release();
        active = std::move(mesh);
        query = dtAllocNavMeshQuery();
        crowd = dtAllocCrowd();
        if (!query || dtStatusFailed(query->init(&active->Mesh(), kQueryNodes)) || !crowd ||
            !crowd->init(kMaxAgents, kMaxAgentRadius, &active->Mesh())) {
            Log::Error("NavMesh: could not set up queries on the baked mesh");
            Release();
            return false;
        }
        crowd->getEditableFilter(0)->setIncludeFlags(kNavPolyWalk);
        // Avoidance quality presets, low to high; agents use kAvoidanceType.
        const int divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
            p.velBias = 0.5f;
            p.adaptiveDivs = static_cast<unsigned char>(divs[i]);
            p.adaptiveRings = static_cast<unsigned char>(rings[i]);
            p.adaptiveDepth = static_cast<unsigned char>(depth[i]);
            crowd->setObstacleAvoidanceParams(i, &p);
        }
        for (AgentSlot& s : slots)
            if (s.used) Place(s);
        return true;
    }

    // Nearest polygon within the snap box; ref 0 when there is none.
    dtPolyRef Snap(const Vector3& p, float* nearest) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        const float c[3] = {p.x, p.y, p.z};
        // Success with ref 0 means nothing was in the box.
        if (dtStatusFailed(query->findNearestPoly(c, kSnapExtents, &filter, &ref, nearest))) return 0;
        return ref;
    }

    dtCrowdAgentParams ParamsFor(const AgentSlot& s) const {
        const NavMeshAgent& a = *s.agent;
        dtCrowdAgentParams p{};
        p.radius = std::max(a.Radius(), 0.05f);
        p.height = std::max(a.Height(), 0.1f);
        p.maxAcceleration = a.Acceleration();
        p.maxSpeed = (a.IsStopped() || s.halted) ? 0.0f : a.Speed();
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = kAvoidanceType;
        p.queryFilterType = 0;
        return p;
    }

    // Puts a registered agent into the crowd at the mesh point nearest its object, and moves the
    // object there. Leaves it off the mesh (logged) when none is near.
    void Place(AgentSlot& s) {
        ForgetPlacement(s);
        NavMeshAgent* agent = s.agent.Get();
        if (!crowd || !agent) return;
        float nearest[3];
        if (!Snap(agent->GetTransform().Position(), nearest)) {
            Log::Warning("NavMeshAgent: '" + agent->GetObject().Name() + "' is not near the navigation mesh");
            return;
        }
        AddToCrowd(s, nearest);
    }

    void AddToCrowd(AgentSlot& s, const float* pos) {
        const dtCrowdAgentParams params = ParamsFor(s);
        s.crowdIndex = crowd->addAgent(pos, &params);
        if (s.crowdIndex < 0) {
            Log::Error("NavMeshAgent: the crowd is full (" + std::to_string(kMaxAgents) + " agents)");
            return;
        }
        s.agent->GetTransform().SetPosition(ToVector(crowd->getAgent(s.crowdIndex)->npos));
    }

    const dtCrowdAgent* CrowdAgent(const AgentSlot& s) const {
        if (!crowd || s.crowdIndex < 0) return nullptr;
        const dtCrowdAgent* ag = crowd->getAgent(s.crowdIndex);
        return ag && ag->active ? ag : nullptr;
    }

    // Picks up path results the crowd has finished.
    void RefreshPathState(AgentSlot& s) {
        const dtCrowdAgent* ag = CrowdAgent(s);
        if (!ag || !s.hasTarget) return;
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            s.pathReady = true;
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            s.pathReady = false;
            s.status = NavMeshPathStatus::Invalid;
        }
    }

    // Our own search (8192 nodes) from the agent's polygon toward `to`; the polygon count, 0 on failure.
    int FindPath(const dtCrowdAgent& ag, dtPolyRef to, const Vector3& toPos, std::vector<dtPolyRef>& polys,
                 bool* partial) const {
        polys.resize(kMaxPathPolys);
        const float end[3] = {toPos.x, toPos.y, toPos.z};
        int count = 0;
        const dtStatus st = query->findPath(ag.corridor.getFirstPoly(), to, ag.npos, end, &filter,
                                            polys.data(), &count, kMaxPathPolys);
        if (dtStatusFailed(st) || count == 0) return 0;
        *partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != to;
        return count;
    }

    // Hands the crowd the next stretch of `polys` (a path from the agent to the trip's end).
    bool RequestStretch(AgentSlot& s, const std::vector<dtPolyRef>& polys, int count) {
        const float tripEnd[3] = {s.tripEnd.x, s.tripEnd.y, s.tripEnd.z};
        float end[3] = {tripEnd[0], tripEnd[1], tripEnd[2]};
        dtPolyRef endRef = s.tripEndRef;
        s.finalStretch = count <= kStretchPolys;
        s.tailLength = 0.0f;
        if (!s.finalStretch) {
            const int last = kStretchPolys - 1;
            endRef = polys[last];
            query->closestPointOnPoly(endRef, tripEnd, end, nullptr);
            float pts[kMaxStraightPath * 3];
            int n = 0;
            query->findStraightPath(end, tripEnd, polys.data() + last, count - last, pts, nullptr, nullptr,
                                    &n, kMaxStraightPath);
            for (int i = 1; i < n; ++i)
                s.tailLength += Vector3::Distance(ToVector(pts + (i - 1) * 3), ToVector(pts + i * 3));
            if (n > 0) s.tailLength += Vector3::Distance(ToVector(pts + (n - 1) * 3), s.tripEnd);
        }
        s.stretchEnd = ToVector(end);
        return crowd->requestMoveTarget(s.crowdIndex, endRef, end);
    }

    // Asks for the next stretch once the agent nears the end of the current one.
    void ContinueTrip(AgentSlot& s) {
        const dtCrowdAgent* ag = CrowdAgent(s);
        if (!ag || !s.hasTarget || s.finalStretch || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
        if (Vector3::Distance(ToVector(ag->npos), s.stretchEnd) > kRestretchDistance) return;
        std::vector<dtPolyRef> polys;
        bool partial = false;
        const int count = FindPath(*ag, s.tripEndRef, s.tripEnd, polys, &partial);
        if (count > 0) RequestStretch(s, polys, count);
    }

    float Remaining(const AgentSlot& s) const {
        const dtCrowdAgent* ag = CrowdAgent(s);
        if (!ag || !s.pathReady) return NavMeshAgent::kNoDistance;
        const dtPathCorridor& corridor = ag->corridor;
        if (corridor.getPathCount() == 0) return NavMeshAgent::kNoDistance;
        float pts[kMaxStraightPath * 3];
        int n = 0;
        const dtStatus st =
            query->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                    corridor.getPathCount(), pts, nullptr, nullptr, &n, kMaxStraightPath, 0);
        if (dtStatusFailed(st) || n == 0) return Vector3::Distance(ToVector(ag->npos), s.tripEnd);
        float length = 0.0f;
        for (int i = 1; i < n; ++i)
            length += Vector3::Distance(ToVector(pts + (i - 1) * 3), ToVector(pts + i * 3));
        // Past the corner buffer (or a corridor still being replaced) the rest of the stretch counts
        // as a straight line; later stretches were measured when this one was asked for.
        length += Vector3::Distance(ToVector(pts + (n - 1) * 3), s.stretchEnd);
        return length + s.tailLength;
    }

    bool Arrived(const AgentSlot& s) const {
        const dtCrowdAgent* ag = CrowdAgent(s);
        if (!ag || !s.pathReady) return false;
        const float limit = s.agent->StoppingDistance() + kArriveEpsilon;
        // The path is never shorter than the straight line, so most frames end here.
        if (Vector3::Distance(ToVector(ag->npos), s.tripEnd) > limit) return false;
        return Remaining(s) <= limit;
    }
};

NavMesh::NavMesh() : m_impl(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() {
    // Agents that outlive the subsystem must not call back into it.
    for (AgentSlot& s : m_impl->slots)
        if (NavMeshAgent* a = s.agent.Get()) {
            a->m_nav = nullptr;
            a->m_slot = -1;
        }
}

std::shared_ptr<BakedNavMesh> NavMesh::Obtain(const NavMeshBuildInput& input) {
    const uint64_t key = input.Hash();
    if (std::shared_ptr<BakedNavMesh> known = Known(key)) return known;
    std::shared_ptr<BakedNavMesh> baked = ReadFromDisk(key);
    if (baked) {
        ++m_impl->cacheHits;
    } else {
        baked = BakedNavMesh::Bake(input);
        ++m_impl->bakes;
        if (!baked) return nullptr;
        baked = m_impl->Stored(key, std::move(baked));
    }
    return m_impl->Keep(key, std::move(baked), input.TriangleCount());
}

std::shared_ptr<BakedNavMesh> NavMesh::Known(uint64_t key) {
    auto it = m_impl->cache.find(key);
    if (it != m_impl->cache.end()) {
        ++m_impl->cacheHits;
        return it->second;
    }
    return nullptr;
}

std::shared_ptr<BakedNavMesh> NavMesh::ReadFromDisk(uint64_t key) {
    std::unique_ptr<BakedNavMesh> mesh;
    switch (m_impl->disk.Read(key, mesh)) {
    case NavMeshDiskCache::Lookup::Hit:
        return mesh;
    case NavMeshDiskCache::Lookup::Damaged:
        Log::Warning("NavMesh: " + m_impl->disk.PathOf(key) + " is damaged or stale; baking the mesh again");
        return nullptr;
    case NavMeshDiskCache::Lookup::Missing:
        return nullptr;
    }
    return nullptr;
}

void NavMesh::CacheOnDisk(std::string directory) {
    m_impl->disk = NavMeshDiskCache(std::move(directory));
}

bool NavMesh::Bake(const NavMeshBuildInput& input) {
    m_impl->DropPending();
    std::shared_ptr<BakedNavMesh> mesh = Obtain(input);
    if (!mesh) {
        m_impl->Release();
        return false;
    }
    const bool ok = m_impl->Activate(std::move(mesh));
    m_impl->activeOwner.Reset();
    return ok;
}

bool NavMesh::BakeScene(const Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshBuildInput input;
    input.settings = settings;
    NavMeshSource* owner = nullptr;
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
        for (NavMeshSource* source : object->GetComponents<NavMeshSource>()) {
            source->AppendWorldTriangles(input);
            if (!owner) owner = source;
        }
    }
    m_impl->DropPending();
    if (input.indices.empty()) {
        Log::Warning("NavMesh: scene '" + scene.Name() + "' has no NavMeshSource geometry");
        return false;
    }
    m_impl->pendingOwner = owner;
    const uint64_t key = input.Hash();
    if (std::shared_ptr<BakedNavMesh> known = Known(key)) {
        m_impl->pending = std::move(known);
    } else if (std::shared_ptr<BakedNavMesh> read = ReadFromDisk(key)) {
        ++m_impl->cacheHits;
        m_impl->baking = BakeJob::Read(std::move(read), std::move(input), key);
    } else {
        m_impl->baking = BakeJob::Start(std::move(input), key);
        ++m_impl->bakes;
    }
    // At once when `scene` is already the loaded one; else when it becomes it.
    m_impl->ResolvePending();
    return true;
}

bool NavMesh::Baking() const {
    return m_impl->baking && !m_impl->baking->done;
}

bool NavMesh::FinishBake() {
    m_impl->TakeBake();
    m_impl->ResolvePending();
    return m_impl->pending || m_impl->active;
}

void NavMesh::Clear() {
    m_impl->DropPending();
    m_impl->Release();
}

bool NavMesh::HasMesh() const {
    return m_impl->active != nullptr;
}
int NavMesh::BakeCount() const {
    return m_impl->bakes;
}
int NavMesh::CacheHits() const {
    return m_impl->cacheHits;
}
int NavMesh::TileCount() const {
    return m_impl->active ? m_impl->active->TileCount() : 0;
}
int NavMesh::PolygonCount() const {
    return m_impl->active ? m_impl->active->PolygonCount() : 0;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
    m_impl->ResolvePending();
    if (!m_impl->query || !(maxDistance >= 0.0f)) return std::nullopt;
    const float c[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m_impl->query->findNearestPoly(c, extents, &m_impl->filter, &ref, nearest)) ||
        ref == 0)
        return std::nullopt;
    const Vector3 found = ToVector(nearest);
    if (Vector3::Distance(found, point) > maxDistance) return std::nullopt;
    return found;
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) const {
    m_impl->ResolvePending();
    NavMeshPath path;
    dtNavMeshQuery* q = m_impl->query;
    if (!q) return path;
    float start[3], end[3];
    const dtPolyRef startRef = m_impl->Snap(from, start);
    const dtPolyRef endRef = m_impl->Snap(to, end);
    if (!startRef || !endRef) return path;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus st =
        q->findPath(startRef, endRef, start, end, &m_impl->filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return path;
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    float goal[3] = {end[0], end[1], end[2]};
    if (partial) q->closestPointOnPoly(polys[count - 1], end, goal, nullptr);

    float pts[kMaxStraightPath * 3];
    int n = 0;
    if (dtStatusFailed(
            q->findStraightPath(start, goal, polys, count, pts, nullptr, nullptr, &n, kMaxStraightPath)) ||
        n == 0)
        return path;
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    path.corners.reserve(n);
    for (int i = 0; i < n; ++i)
        path.corners.push_back(ToVector(pts + i * 3));
    return path;
}

int NavMesh::AgentCount() const {
    int n = 0;
    for (const AgentSlot& s : m_impl->slots)
        n += m_impl->CrowdAgent(s) ? 1 : 0;
    return n;
}

void NavMesh::Tick(float deltaSeconds) {
    Impl& m = *m_impl;
    m.ResolvePending();
    if (!m.crowd || !(deltaSeconds > 0.0f)) return;
    // Halt agents that are within their stopping distance; they keep their path.
    for (AgentSlot& s : m.slots) {
        if (!s.used || !m.CrowdAgent(s) || !s.agent) continue;
        m.RefreshPathState(s);
        m.ContinueTrip(s);
        const bool halted = m.Arrived(s);
        if (halted != s.halted) {
            s.halted = halted;
            const dtCrowdAgentParams params = m.ParamsFor(s);
            m.crowd->updateAgentParameters(s.crowdIndex, &params);
        }
    }
    m.crowd->update(deltaSeconds, nullptr);
    for (AgentSlot& s : m.slots) {
        const dtCrowdAgent* ag = m.CrowdAgent(s);
        NavMeshAgent* agent = s.agent.Get();
        if (!ag || !agent) continue;
        m.RefreshPathState(s);
        agent->GetTransform().SetPosition(ToVector(ag->npos));
    }
}

void NavMesh::Update() {
    if (Engine* engine = Engine::CurrentOrNull()) Tick(engine->Time().DeltaTime());
}

void NavMesh::SceneUnloading() {
    // The loaded scene is going: drop its mesh. Meshes of plain Bakes, and of sources kept in the
    // persistent scene, stay.
    const NavMeshSource* owner = m_impl->activeOwner.Get();
    if (owner && Impl::InLoadedScene(*owner)) m_impl->Release();
}

// ---- Agent side ----

int NavMesh::Register(NavMeshAgent& agent) {
    m_impl->ResolvePending();
    auto& slots = m_impl->slots;
    auto it = std::find_if(slots.begin(), slots.end(), [](const AgentSlot& s) { return !s.used; });
    if (it == slots.end()) it = slots.insert(slots.end(), AgentSlot{});
    *it = AgentSlot{};
    it->used = true;
    it->agent = &agent;
    m_impl->Place(*it);
    return static_cast<int>(it - slots.begin());
}

void NavMesh::Unregister(int slot) {
    if (slot < 0 || slot >= static_cast<int>(m_impl->slots.size())) return;
    AgentSlot& s = m_impl->slots[slot];
    if (m_impl->CrowdAgent(s)) m_impl->crowd->removeAgent(s.crowdIndex);
    s = AgentSlot{};
}

void NavMesh::RefreshAgentParameters(int slot) {
    AgentSlot& s = m_impl->slots[slot];
    if (!m_impl->CrowdAgent(s) || !s.agent) return;
    const dtCrowdAgentParams params = m_impl->ParamsFor(s);
    m_impl->crowd->updateAgentParameters(s.crowdIndex, &params);
}

bool NavMesh::SetAgentDestination(int slot, const Vector3& target) {
    AgentSlot& s = m_impl->slots[slot];
    const dtCrowdAgent* ag = m_impl->CrowdAgent(s);
    if (!ag) return false;
    float nearest[3];
    const dtPolyRef ref = m_impl->Snap(target, nearest);
    if (!ref) return false;
    const Vector3 destination = ToVector(nearest);
    std::vector<dtPolyRef> polys;
    bool partial = false;
    const int count = m_impl->FindPath(*ag, ref, destination, polys, &partial);
    if (count == 0) return false;
    s.destination = destination;
    s.tripEndRef = polys[count - 1];
    s.tripEnd = destination;
    if (partial) {
        float end[3];
        m_impl->query->closestPointOnPoly(s.tripEndRef, nearest, end, nullptr);
        s.tripEnd = ToVector(end);
    }
    if (!m_impl->RequestStretch(s, polys, count)) return false;
    s.hasTarget = true;
    s.pathReady = false;
    s.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    if (s.halted) {
        s.halted = false;
        RefreshAgentParameters(slot);
    }
    return true;
}

void NavMesh::ResetAgentPath(int slot) {
    AgentSlot& s = m_impl->slots[slot];
    if (!m_impl->CrowdAgent(s)) return;
    m_impl->crowd->resetMoveTarget(s.crowdIndex);
    s.hasTarget = false;
    s.pathReady = false;
    s.status = NavMeshPathStatus::Invalid;
}

bool NavMesh::WarpAgent(int slot, const Vector3& position) {
    AgentSlot& s = m_impl->slots[slot];
    if (!m_impl->crowd || !s.agent) return false;
    float nearest[3];
    if (!m_impl->Snap(position, nearest)) return false;
    if (m_impl->CrowdAgent(s)) m_impl->crowd->removeAgent(s.crowdIndex);
    Impl::ForgetPlacement(s);
    m_impl->AddToCrowd(s, nearest);
    return s.crowdIndex >= 0;
}

bool NavMesh::AgentOnMesh(int slot) const {
    return m_impl->CrowdAgent(m_impl->slots[slot]) != nullptr;
}

bool NavMesh::AgentHasPath(int slot) const {
    const AgentSlot& s = m_impl->slots[slot];
    return m_impl->CrowdAgent(s) && s.hasTarget && s.pathReady;
}

bool NavMesh::AgentPathPending(int slot) const {
    const AgentSlot& s = m_impl->slots[slot];
    const dtCrowdAgent* ag = m_impl->CrowdAgent(s);
    if (!ag || !s.hasTarget || s.pathReady) return false;
    return ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetState != DT_CROWDAGENT_TARGET_NONE;
}

NavMeshPathStatus NavMesh::AgentPathStatus(int slot) const {
    return m_impl->slots[slot].status;
}

float NavMesh::AgentRemainingDistance(int slot) const {
    return m_impl->Remaining(m_impl->slots[slot]);
}

Vector3 NavMesh::AgentSteeringTarget(int slot) const {
    const AgentSlot& s = m_impl->slots[slot];
    const dtCrowdAgent* ag = m_impl->CrowdAgent(s);
    if (!ag) return s.agent ? s.agent->GetTransform().Position() : Vector3::Zero;
    if (s.pathReady && ag->ncorners > 0) return ToVector(ag->cornerVerts);
    return ToVector(ag->npos);
}

Vector3 NavMesh::AgentVelocity(int slot) const {
    const dtCrowdAgent* ag = m_impl->CrowdAgent(m_impl->slots[slot]);
    return ag ? ToVector(ag->vel) : Vector3::Zero;
}

Vector3 NavMesh::AgentDestination(int slot) const {
    const AgentSlot& s = m_impl->slots[slot];
    if (s.hasTarget) return s.destination;
    return s.agent ? s.agent->GetTransform().Position() : Vector3::Zero;
}
