/*
 * Mirrors registered colliders and rigid bodies into a Bullet dynamics world, steps it, reports
 * trigger overlaps and answers ray, sweep and contact queries. A collider either owns a Bullet
 * object of its own or is a child of its body's compound, and the user index and user pointer of
 * an object in the world lead back to the record behind it, which is how hits become colliders.
 * FixedStep pushes transforms in, applies drag, steps, writes the poses of moving bodies back and
 * then compares trigger overlaps. The pose kept in a record tells a move made by game code from
 * one made by the simulation. Queries see the poses last pushed, so a transform changed since then
 * needs SyncTransforms first.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
// The casts are explicit because btScalar is double in a double-precision Bullet build, and brace
// initialization refuses an implicit narrowing.
Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
// Used for sizes, so that a mirrored transform (negative scale) still gives positive extents.
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A height field that hands a query only the triangles whose bounds meet the query's box (widened by
// kSlack, more than any contact threshold). Bullet's own walk takes a whole cell more on every side, and
// each of those triangles costs a capsule sweep a time-of-impact test that cannot hit.
class TightHeightfield final : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        const btVector3 slack(kSlack, kSlack, kSlack);
        // Only the filter works with the widened box; the base gets the query's own box, since its
        // walk already reaches further. A query from 2 to 3 on an axis keeps triangles that reach
        // into 1.9 to 3.1.
        InBox inBox(*callback, aabbMin - slack, aabbMax + slack);
        btHeightfieldTerrainShape::processAllTriangles(&inBox, aabbMin, aabbMax);
    }

private:
    static constexpr btScalar kSlack = 0.1f;

    // Sits between Bullet's walk and the real callback. It holds the callback by reference, so it
    // must not outlive the processAllTriangles call that made it.
    class InBox final : public btTriangleCallback {
    public:
        InBox(btTriangleCallback& inner, const btVector3& lo, const btVector3& hi)
            : m_inner(inner), m_lo(lo), m_hi(hi) {}
        // Forwards the triangle unless its bounds are apart from the box on some axis. The
        // comparisons are strict, so a triangle that just touches the box is kept.
        void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
            btVector3 lo = triangle[0], hi = triangle[0];
            for (int i = 1; i < 3; ++i) {
                lo.setMin(triangle[i]);
                hi.setMax(triangle[i]);
            }
            for (int axis = 0; axis < 3; ++axis)
                if (lo[axis] > m_hi[axis] || hi[axis] < m_lo[axis]) return;
            m_inner.processTriangle(triangle, partId, triangleIndex);
        }

    private:
        btTriangleCallback& m_inner;
        btVector3 m_lo, m_hi;
    };
};

// What a Bullet object stands for; kept in its user index.
enum class Role : int { None = 0, Static, Trigger, Character, Body, BodyPart };

// Bullet starts the user index at -1, which is none of the roles, so an object must be given its
// role before it is added to the world: the pair filter and the queries read it from then on.
Role RoleOf(const btCollisionObject* o) {
    return static_cast<Role>(o->getUserIndex());
}

// Kinematic bodies do not count, since nothing in the simulation pushes them.
bool IsDynamicBody(const btCollisionObject* o) {
    return RoleOf(o) == Role::Body && !o->isStaticOrKinematicObject();
}
// Kinematic bodies count here, unlike in IsDynamicBody, so a trigger notices a moving platform as
// well as a character.
bool IsMover(const btCollisionObject* o) {
    return RoleOf(o) == Role::Character || RoleOf(o) == Role::Body;
}
// False for triggers, and also for a body without any parts, which RebuildBody gives the same
// flag.
bool IsSolid(const btCollisionObject* o) {
    return !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// One bit per layer: layer 3 gives 8. The shift is done unsigned so that layer 31 may use the top
// bit. A layer outside 0 to 31 falls back to 1, the group of layer 0.
int LayerGroup(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 1;
}

// Rays longer than this lose too much precision to be useful.
constexpr float kMaxQueryDistance = 1.0e5f;
// All bits set. Objects join the world with this as their mask, so layers do not keep things from
// colliding; they only let a query's layer mask pick what it sees.
constexpr int kAllGroups = -1;
// Static boxes longer than twice this are built from tiles.
constexpr float kTileHalf = 10.0f;
// Upper limit on the tiles of one box. A cube 800 units long needs 40 per axis, 64000 in all, and
// is tiled; one of 820 needs 41 per axis, 68921, and is built as a single box.
constexpr long long kMaxTiles = 65536;

// A transform as last exchanged with Bullet. Comparing a fresh one with the stored one shows
// whether game code has changed the object since.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    // Leaves the scale out, because a new scale needs a new shape while a new place only needs a
    // new transform. The comparison is exact, so even a tiny move is passed on.
    bool SamePlace(const Pose& o) const {
        return Vector3::ExactlyEquals(position, o.position) &&
               Quaternion::ExactlyEquals(rotation, o.rotation);
    }
};

Pose ReadPose(const SceneObject& o) {
    const Transform& t = o.GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

// Which pairs the broadphase hands to the narrowphase and the ghosts: triggers see only things that
// move; static geometry only meets dynamic bodies (the character capsule does its own queries).
struct PairFilter : btOverlapFilterCallback {
    // Checks the layer bits both ways, then decides by role. The roles come from the user index,
    // so both objects must have theirs set before they are added.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        bool aTrigger = RoleOf(a) == Role::Trigger, bTrigger = RoleOf(b) == Role::Trigger;
        // Triggers do not report each other.
        if (aTrigger && bTrigger) return false;
        if (aTrigger) return IsMover(b);
        if (bTrigger) return IsMover(a);
        // A character therefore pairs with a dynamic body, which can bounce off it, but not with a
        // wall or a kinematic body.
        return IsDynamicBody(a) || IsDynamicBody(b);
    }
};

// Triggers never need contact manifolds: their overlaps are confirmed with contactPairTest.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Also drops pairs with a body that has no parts, since that body carries the no-response flag
    // too.
    if (!IsSolid(a) || !IsSolid(b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Query filters shared by rays and sweeps.
bool QueryAccepts(const btCollisionObject* o, bool includeTriggers) {
    if (RoleOf(o) == Role::None) return false;
    return includeTriggers || IsSolid(o);
}

// Bullet's closest-hit ray, extended with the trigger filter and the index of the child that was
// hit. For a compound Bullet reports the child in the triangle index field, and StateOf uses it to
// find the body part; for a mesh the same field holds a triangle and is not used.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    bool includeTriggers;
    int childIndex = -1;
    ClosestRay(const btVector3& from, const btVector3& to, unsigned mask, bool triggers)
        : ClosestRayResultCallback(from, to), includeTriggers(triggers) {
        // Bullet tests groups and masks in both directions. With every group bit set, only the
        // caller's layer mask decides.
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A hit further away than the best one must not overwrite childIndex, which has to belong
        // to the hit that is kept. The base class also expects fractions that do not grow.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Collects every hit along the ray, in the order Bullet finds them and not by distance; RaycastAll
// sorts them afterwards.
struct AllRays : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int childIndex;
        btScalar fraction;
        btVector3 normal;
    };
    btVector3 from, to;
    bool includeTriggers;
    std::vector<Hit> hits;
    AllRays(const btVector3& f, const btVector3& t, unsigned mask, bool triggers)
        : from(f), to(t), includeTriggers(triggers) {
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) &&
               QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet's hasHit() looks at this field, so it is filled even though the hits are kept in
        // the list.
        m_collisionObject = r.m_collisionObject;
        // Depending on the shape, Bullet hands over the normal in world space or in the object's
        // space; the latter is turned by the object's rotation so that the stored normals are all
        // in world space.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_collisionObject, child, r.m_hitFraction, n});
        // Returns the fraction unchanged. Returning the hit's own fraction would shorten the ray
        // and lose whatever lies behind it.
        return m_closestHitFraction;
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    // The object that is being swept, so that it does not hit itself; null when the swept shape is
    // not in the world, as in SphereCast.
    const btCollisionObject* ignore;
    bool includeTriggers;
    int childIndex = -1;
    ClosestSweep(const btVector3& from, const btVector3& to, unsigned mask, bool triggers,
                 const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), ignore(self), includeTriggers(triggers) {
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = static_cast<int>(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != ignore && ConvexResultCallback::needsCollision(proxy) && QueryAccepts(o, includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Same rule as in ClosestRay: childIndex stays with the nearest hit.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Deepest penetration of one object against the rest of the world.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    // Signed distance of the best contact so far, negative when the objects overlap. It starts at
    // the limit and only goes down: with a limit of 0, contacts at -0.02, -0.05 and -0.01 leave
    // -0.05.
    btScalar deepest;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0}; // on the other object
    // Only contacts closer than `limit` count.
    explicit DeepestContact(const btCollisionObject* s, btScalar limit = 0.0) : self(s), deepest(limit) {
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = kAllGroups;
    }
    // Asked by contactTest, which searches the world. contactPairTest takes its two objects as
    // given and does not come through here.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && QueryAccepts(o, false);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal points from B toward A: move the capsule along it when it is A.
            bool selfIsA = w0->getCollisionObject() == self;
            // Flipped when self is B, so that the normal points away from the other object in both
            // cases and pushing self along it separates the two.
            normal = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            point = selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        }
        return 0;
    }
};

// True when two objects really overlap (their boxes may only touch).
struct Overlapping : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    Overlapping() {
        m_collisionFilterGroup = kAllGroups;
        m_collisionFilterMask = kAllGroups;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A distance of exactly 0 is mere touching and does not count; only real penetration sets
        // the flag.
        if (cp.getDistance() < 0.0) touching = true;
        return 0;
    }
};

// The shapes that may become part of a moving body. Mesh and terrain colliders stay static even
// beside a Rigidbody.
bool IsConvex(ColliderShape s) {
    return s == ColliderShape::Box || s == ColliderShape::Sphere || s == ColliderShape::Capsule;
}

} // namespace

// ---- State ----

struct PhysicsWorld::ColliderState {
    // Not owned. RemoveCollider drops this record before the component may go away.
    Collider* collider = nullptr;
    // Grows with each registration and is not reused, so a pair of serials names one overlap and
    // gives a steady order that does not depend on addresses.
    uint64_t serial = 0;
    Role role = Role::Static;
    // The Bullet object points at this shape without owning it. Since `object` is declared later
    // it is destroyed earlier; keep that order.
    std::unique_ptr<btCollisionShape> shape;
    // Children of a tiled box.
    std::vector<std::unique_ptr<btCollisionShape>> tiles;
    // The triangles a mesh shape reads in place, so they have to stay as long as the shape is in
    // use.
    std::unique_ptr<btTriangleMesh> mesh;
    // Bullet reads height fields in place: this copy lives as long as the shape.
    std::vector<float> heights;
    // Null while part of a body.
    std::unique_ptr<btCollisionObject> object;
    // Set while the collider is a body part, and then `object` is null; otherwise it is the other
    // way round. Code that touches `object` must check which case it has.
    BodyState* body = nullptr;
    // Shape origin in the object's frame, scale applied.
    Vector3 offset;
    // The pose Bullet was last given, or the body's pose for a body part. SyncTransforms compares
    // the transform with it.
    Pose pose;
    // The transform's LastChange() when `pose` was read.
    uint64_t poseChange = 0;
    // The layer whose group bit the broadphase has now.
    int layer = 0;
};

// The Bullet side of one Rigidbody. The compound is declared before the body that points at it, so
// the body is destroyed first.
struct PhysicsWorld::BodyState {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Compound child i is parts[i].
    std::vector<ColliderState*> parts;
    // Read back from the transform after each simulated move, so that a difference at the next
    // sync means game code moved the object.
    Pose pose;
    int layer = 0;
};

struct PhysicsWorld::Impl {
    // The world is built on references to the four members before it, so they must be declared
    // first and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    PairFilter filter;

    // Held by pointer so that records keep their address when the vector grows: components, Bullet
    // user pointers and the overlap list all hold raw pointers to them.
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    // Starts at 1, so 0 marks a record that has not been registered yet.
    uint64_t nextSerial = 1;

    // Trigger overlaps whose enter has been delivered and whose exit has not.
    struct Overlap {
        ColliderState* trigger;
        ColliderState* other;
    };
    // Holds raw pointers, so entries that name a collider must be erased before its record is
    // freed, as RemoveCollider does.
    std::vector<Overlap> overlaps;

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Without this callback Bullet does not fill the overlap lists of ghost objects, and
        // triggers would find nothing.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        dispatcher.setNearCallback(&NearCallback);
        // We update the boxes of what we move ourselves; Bullet updates its active bodies.
        world.setForceUpdateAllAabbs(false);
    }

    // The collider behind a hit on `o` (child `index` of a body's compound).
    ColliderState* StateOf(const btCollisionObject* o, int index) const {
        Role role = RoleOf(o);
        if (role == Role::Body) {
            auto* b = static_cast<BodyState*>(o->getUserPointer());
            if (b->parts.empty()) return nullptr;
            // An index outside the parts, such as the -1 of a hit without child information, falls
            // back to the first part.
            return index >= 0 && index < static_cast<int>(b->parts.size()) ? b->parts[index] : b->parts[0];
        }
        if (role == Role::None) return nullptr;
        return static_cast<ColliderState*>(o->getUserPointer());
    }

    // Turns a Bullet hit into one that names the collider. Empty when nothing stands behind the
    // object, as with a body that has no parts.
    std::optional<RaycastHit> MakeHit(const btCollisionObject* o, int child, const btVector3& point,
                                      const btVector3& normal, float distance) const {
        ColliderState* s = StateOf(o, child);
        if (!s) return std::nullopt;
        RaycastHit hit;
        hit.point = FromBt(point);
        hit.normal = FromBt(normal).Normalized();
        hit.distance = distance;
        hit.collider = s->collider;
        return hit;
    }
};

namespace {

// Builds the shape for `c` at `scale`; sets the shape's offset from the object origin.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vector3& scale, Vector3& offset,
                                             std::unique_ptr<btTriangleMesh>& mesh,
                                             std::vector<float>& heights,
                                             std::vector<std::unique_ptr<btCollisionShape>>& tiles,
                                             bool allowTiles) {
    // Frees the children of an earlier tiled box. The old compound still points at them, so a
    // collider that is being rebuilt must be out of the world before this call.
    tiles.clear();
    const Vector3 a = Abs(scale);
    // Smallest radius or half extent. A zero size or zero scale would otherwise give Bullet a
    // shape without volume.
    constexpr float kMin = 1e-4f;
    Vector3 local = c.Center();
    std::unique_ptr<btCollisionShape> shape;
    // Checked before the switch so that no scale gets into the character's capsule, whatever
    // Shape() returns.
    if (auto* cc = dynamic_cast<const CharacterController*>(&c)) {
        // The capsule ignores the transform's scale and rotation.
        float r = std::max(cc->Radius(), kMin);
        // Bullet's capsule takes the height of the middle part without the caps: height 1.8 and
        // radius 0.3 give 1.2. When the height is less than two radii this becomes 0 and the shape
        // is a sphere.
        shape = std::make_unique<btCapsuleShape>(r, std::max(cc->Height() - 2.0f * r, 0.0f));
        offset = c.Center();
        return shape;
    }
    switch (c.Shape()) {
    case ColliderShape::Box: {
        // Bullet wants half extents: size (2, 4, 1) at scale (1, 1, 3) gives (1, 2, 1.5).
        Vector3 half = Vector3::Scale(static_cast<const BoxCollider&>(c).Size(), a) * 0.5f;
        half = Vector3::Max(half, Vector3(kMin, kMin, kMin));
        auto makeBox = [](const Vector3& h) {
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The collision margin must fit inside the box. A box with a smallest half extent of
            // 0.02 gets a margin of 0.01.
            float minHalf = std::min({h.x, h.y, h.z});
            if (minHalf < 0.08f) box->setMargin(minHalf * 0.5f);
            return box;
        };
        // Tiles per axis, rounded up so that none has a half extent over kTileHalf: a half extent
        // of 25 needs 3, while 10 or less needs 1.
        int nx = static_cast<int>(std::ceil(half.x / kTileHalf)),
            ny = static_cast<int>(std::ceil(half.y / kTileHalf)),
            nz = static_cast<int>(std::ceil(half.z / kTileHalf));
        // Body parts are built with allowTiles off, because child i of a body's compound has to
        // stand for parts[i]; a compound within it would report tile numbers instead.
        if (!allowTiles || (nx <= 1 && ny <= 1 && nz <= 1)) {
            shape = makeBox(half);
            break;
        }
        // Bullet's convex sweeps and contacts lose precision on long boxes (at a few hundred units
        // normals are degrees off and sweeps miss): build big static boxes from tiles.
        if (static_cast<long long>(nx) * ny * nz > kMaxTiles) {
            Log::Warning("Physics: box '" + c.GetObject().Name() +
                         "' is too big to tile; queries against it are imprecise");
            shape = makeBox(half);
            break;
        }
        // Half extents of one tile. Dividing the box evenly makes the tiles fill it exactly, with
        // no smaller one at the end.
        Vector3 tile(half.x / nx, half.y / ny, half.z / nz);
        auto compound = std::make_unique<btCompoundShape>(true, nx * ny * nz);
        for (int ix = 0; ix < nx; ++ix)
            for (int iy = 0; iy < ny; ++iy)
                for (int iz = 0; iz < nz; ++iz) {
                    // Centre of the tile, counted from the low corner in steps of two half
                    // extents. A half extent of 25 in 3 tiles has tile halves of 8.33 and centres
                    // at -16.67, 0 and 16.67.
                    Vector3 at(-half.x + tile.x * (2 * ix + 1), -half.y + tile.y * (2 * iy + 1),
                               -half.z + tile.z * (2 * iz + 1));
                    // The compound keeps only raw pointers to its children, so the tiles are owned
                    // by the collider's record.
                    tiles.push_back(makeBox(tile));
                    compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(at)),
                                            tiles.back().get());
                }
        shape = std::move(compound);
        break;
    }
    case ColliderShape::Sphere: {
        // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1,
        // 3, 2) becomes 1.5.
        float r = static_cast<const SphereCollider&>(c).Radius() * std::max({a.x, a.y, a.z});
        shape = std::make_unique<btSphereShape>(std::max(r, kMin));
        break;
    }
    case ColliderShape::Capsule: {
        auto& cap = static_cast<const CapsuleCollider&>(c);
        // The radius follows the larger of the x and z scales and the height follows y. Radius 0.5
        // and height 2 at scale (1, 2, 1.5) give a radius of 0.75, a full height of 4 and a middle
        // part of 2.5.
        float r = std::max(cap.Radius() * std::max(a.x, a.z), kMin);
        float h = cap.Height() * a.y;
        shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
        break;
    }
    case ColliderShape::Mesh: {
        auto& m = static_cast<const MeshCollider&>(c);
        // An empty mesh still gets a shape, so the collider can be registered and rebuilt later
        // when it has triangles.
        if (m.Indices().empty()) {
            shape = std::make_unique<btEmptyShape>();
            break;
        }
        // Stored through the reference into the collider's record, because the shape made below
        // reads its triangles from here.
        mesh = std::make_unique<btTriangleMesh>();
        const auto& v = m.Vertices();
        const auto& idx = m.Indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            mesh->addTriangle(ToBt(v[idx[i]]), ToBt(v[idx[i + 1]]), ToBt(v[idx[i + 2]]), true);
        auto tri = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        // The sign of the scale is kept, so a negative axis mirrors the mesh; box, sphere and
        // capsule sizes use the absolute scale.
        if (!(Vector3::ExactlyEquals(scale, Vector3::One))) tri->setLocalScaling(ToBt(scale));
        shape = std::move(tri);
        break;
    }
    case ColliderShape::Terrain: {
        auto& t = static_cast<const TerrainCollider&>(c);
        if (t.Heights().empty()) {
            shape = std::make_unique<btEmptyShape>();
            break;
        }
        // Copied into the collider's record, because Bullet keeps a pointer to this buffer. It
        // must not be resized or replaced while the shape is in use.
        heights = t.Heights();
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        float minH = *lo, maxH = *hi;
        auto field =
            std::make_unique<TightHeightfield>(t.Columns(), t.Rows(), heights.data(), minH, maxH, 1, false);
        // cell.x is the spacing between columns along x, and cell.y the spacing between rows along
        // z.
        Vector2 cell = t.CellSize();
        field->setLocalScaling(btVector3(cell.x * a.x, a.y, cell.y * a.z));
        // Prepares height ranges for blocks of cells, which lets ray tests skip blocks the ray
        // passes above or below.
        field->buildAccelerator();
        // Bullet centres the field on its bounds; our grid starts at the origin.
        local +=
            Vector3((t.Columns() - 1) * cell.x * 0.5f, (minH + maxH) * 0.5f, (t.Rows() - 1) * cell.y * 0.5f);
        // Includes the shift to the centre of the field. With 5 columns at a spacing of 2 the grid
        // runs from 0 to 8, so x moves by 4; heights from 1 to 7 move y by 4. It takes the
        // absolute scale, as the field itself does.
        offset = Vector3::Scale(local, a);
        return field;
    }
    }
    // The signed scale moves the centre to the mirrored side: x 1 at scale -2 ends up at -2.
    offset = Vector3::Scale(local, scale);
    return shape;
}

// World transform of a collider's own object. The offset is already scaled, so it is only turned
// with the object; a character stays upright and its offset is not turned either.
btTransform ObjectTransform(const Pose& pose, Role role, const Vector3& offset) {
    if (role == Role::Character)
        return btTransform(btQuaternion::getIdentity(), ToBt(pose.position + offset));
    return btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * offset));
}

// Bullet keeps its own copy of these values, so SyncTransforms calls this again each time to pick
// up changes to a shared material.
void ApplyMaterial(btCollisionObject& o, const PhysicsMaterial& m) {
    o.setFriction(m.Friction());
    o.setRestitution(m.Bounciness());
}

} // namespace

// ---- Lifetime ----

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {
    m_impl->world.setGravity(ToBt(m_gravity));
}

// Takes everything out of Bullet and clears the back pointers, so a component that outlives the
// world no longer refers to it. No trigger exits are delivered.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : m_impl->bodies) {
        if (b->body) m_impl->world.removeRigidBody(b->body.get());
        b->rigidbody->m_world = nullptr;
        b->rigidbody->m_state = nullptr;
    }
    for (auto& s : m_impl->colliders) {
        if (s->object) m_impl->world.removeCollisionObject(s->object.get());
        s->collider->m_world = nullptr;
        s->collider->m_state = nullptr;
    }
    // In order of dependence: overlaps point at collider records, and the compounds of the bodies
    // point at shapes the collider records own.
    m_impl->overlaps.clear();
    m_impl->bodies.clear();
    m_impl->colliders.clear();
}

size_t PhysicsWorld::ColliderCount() const {
    return m_impl->colliders.size();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    m_impl->world.setGravity(ToBt(gravity));
    // Bodies are flagged to ignore the world's gravity so that UseGravity can differ per body,
    // which means a change has to be handed to each of them.
    for (auto& b : m_impl->bodies)
        if (b->body && !b->body->isStaticOrKinematicObject()) {
            b->body->setGravity(b->rigidbody->UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
            // A sleeping body would otherwise hang where it is until something touched it.
            b->body->activate(true);
        }
}

// ---- Colliders ----

namespace {
// What the collider should be now. `body` is set only together with BodyPart. A controller comes
// before the trigger flag, and a trigger keeps its own object even beside a Rigidbody. The body
// returned may not be registered in this world yet, so callers have to check that and fall back to
// Static.
Role WantedRole(const Collider& c, Rigidbody*& body, const PhysicsWorld* world) {
    body = nullptr;
    if (dynamic_cast<const CharacterController*>(&c)) return Role::Character;
    if (c.IsTrigger()) return Role::Trigger;
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    if (rb && rb->IsActiveAndEnabled() && world && IsConvex(c.Shape())) {
        body = rb;
        return Role::BodyPart;
    }
    return Role::Static;
}
} // namespace

void PhysicsWorld::AddCollider(Collider& collider) {
    // Raised even when the collider turns out to be registered already. A new revision means that
    // something may have changed, not that it did.
    ++m_revision;
    // A second call does nothing more, so the collider keeps its record and serial.
    if (collider.m_world) return;
    auto owned = std::make_unique<ColliderState>();
    ColliderState& s = *owned;
    s.collider = &collider;
    s.serial = m_impl->nextSerial++;
    collider.m_world = this;
    collider.m_state = &s;
    m_impl->colliders.push_back(std::move(owned));

    Rigidbody* rb = nullptr;
    s.role = WantedRole(collider, rb, this);
    if (s.role == Role::BodyPart && rb->m_state && rb->m_world == this) {
        // Must be set before RebuildBody, which gathers its parts by looking for this pointer.
        s.body = rb->m_state;
        RebuildBody(*rb);
        return;
    }
    // The body is not registered here yet. The collider starts out static, and AddBody takes it
    // over once the body arrives.
    if (s.role == Role::BodyPart) s.role = Role::Static;
    if (s.role == Role::Static && !IsConvex(collider.Shape()) && collider.GetComponent<Rigidbody>())
        Log::Warning("Physics: '" + collider.GetObject().Name() +
                     "' has a mesh or terrain collider on a rigid body; it stays static");

    s.pose = ReadPose(collider.GetObject());
    s.layer = collider.GetObject().Layer();
    s.shape = BuildShape(collider, s.pose.scale, s.offset, s.mesh, s.heights, s.tiles, true);
    std::unique_ptr<btCollisionObject> object;
    int flags = 0;
    if (s.role == Role::Trigger) {
        // A ghost object keeps a list of the objects whose boxes meet its own, which
        // UpdateTriggers goes through.
        object = std::make_unique<btPairCachingGhostObject>();
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT;
    } else if (s.role == Role::Character) {
        object = std::make_unique<btCollisionObject>();
        // Kinematic, so dynamic bodies collide with the character but do not push it; its moves
        // come through PlaceCollider.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        object = std::make_unique<btCollisionObject>();
        flags = btCollisionObject::CF_STATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
    object->setCollisionShape(s.shape.get());
    object->setWorldTransform(ObjectTransform(s.pose, s.role, s.offset));
    object->setUserIndex(static_cast<int>(s.role));
    // The record lives on the heap, so this pointer stays valid while the list of colliders grows.
    object->setUserPointer(&s);
    // Static colliders sleep, so the step never refreshes their bounds; SyncTransforms does when they move.
    object->setActivationState(s.role == Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    ApplyMaterial(*object, *collider.SharedMaterial());
    s.object = std::move(object);
    // The role, user pointer and shape have to be in place by now, because adding an object
    // already looks for pairs and runs the filter.
    m_impl->world.addCollisionObject(s.object.get(), LayerGroup(s.layer), kAllGroups);
}

// Unregisters the collider, rebuilds the body it was part of and, with notify set, delivers the
// exits of its open overlaps at the very end. A collider that is not registered is left alone.
void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
    ++m_revision;
    ColliderState* s = collider.m_state;
    if (!s) return;
    // Take the collider out first, so callbacks below see a consistent world.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    auto& overlaps = m_impl->overlaps;
    for (size_t i = 0; i < overlaps.size();) {
        if (overlaps[i].trigger == s || overlaps[i].other == s) {
            // Kept as Ref handles, because an exit callback may destroy either component before
            // the next one is delivered.
            exits.emplace_back(overlaps[i].trigger->collider, overlaps[i].other->collider);
            overlaps.erase(overlaps.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    BodyState* body = s->body;
    // The rebuild below would find the right parts by itself, but until then the list must not
    // name a record that is about to be freed.
    if (body) std::erase(body->parts, s);
    if (s->object) m_impl->world.removeCollisionObject(s->object.get());
    collider.m_world = nullptr;
    collider.m_state = nullptr;
    auto& list = m_impl->colliders;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == s) {
            // A body being rebuilt must not point at the freed shape.
            if (body) {
                m_impl->world.removeRigidBody(body->body.get());
                body->compound.reset();
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // The old body is already out of the world here, which is why RebuildBody checks isInWorld()
    // before it removes one.
    if (body) RebuildBody(*body->rigidbody);
    if (notify)
        for (auto& [trigger, other] : exits)
            DeliverTrigger(trigger, other, false);
}

// Brings the Bullet side up to date after a change of shape, scale, trigger flag or body.
// Colliders that keep their role also keep their record, so open trigger overlaps carry over.
void PhysicsWorld::RebuildCollider(Collider& collider) {
    ++m_revision;
    ColliderState* s = collider.m_state;
    if (!s) return;
    Rigidbody* rb = nullptr;
    Role wanted = WantedRole(collider, rb, this);
    // Same fallback as in AddCollider. Without it a collider waiting for its body would seem to
    // change role at every rebuild.
    if (wanted == Role::BodyPart && !(rb->m_state && rb->m_world == this)) wanted = Role::Static;
    if (wanted != s->role) {
        // The kind of Bullet object differs per role, so a new role means a new registration: open
        // overlaps get their exit now, and the collider gets a new serial.
        RemoveCollider(collider, true);
        AddCollider(collider);
        return;
    }
    // A part has no object of its own, and its shape and offset go into the compound and the
    // inertia, so the whole body is built again.
    if (s->body) {
        RebuildBody(*s->body->rigidbody);
        return;
    }
    // Re-adding drops the broadphase's cached algorithms for the old shape.
    m_impl->world.removeCollisionObject(s->object.get());
    s->pose = ReadPose(collider.GetObject());
    auto shape = BuildShape(collider, s->pose.scale, s->offset, s->mesh, s->heights, s->tiles, true);
    // The object is switched to the new shape before the next line frees the old one.
    s->object->setCollisionShape(shape.get());
    s->shape = std::move(shape);
    s->object->setWorldTransform(ObjectTransform(s->pose, s->role, s->offset));
    m_impl->world.addCollisionObject(s->object.get(), LayerGroup(s->layer), kAllGroups);
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) const {
    const ColliderState* s = collider.m_state;
    if (!s) return Bounds(collider.GetTransform().Position(), Vector3::Zero);
    btVector3 lo, hi;
    if (s->object) {
        s->shape->getAabb(s->object->getWorldTransform(), lo, hi);
    } else {
        // A part's place is the body's simulated transform combined with its child transform in
        // the compound, so the box follows the simulation and not the scene transform.
        const BodyState& b = *s->body;
        auto it = std::find(b.parts.begin(), b.parts.end(), s);
        int index = static_cast<int>(it - b.parts.begin());
        btTransform t = b.body->getWorldTransform();
        if (b.compound && index < b.compound->getNumChildShapes())
            t = t * b.compound->getChildTransform(index);
        s->shape->getAabb(t, lo, hi);
    }
    return Bounds::MinMax(FromBt(lo), FromBt(hi));
}

// ---- Bodies ----

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    ++m_revision;
    // A second call for a registered body does nothing more.
    if (rigidbody.m_world) return;
    auto owned = std::make_unique<BodyState>();
    BodyState& b = *owned;
    b.rigidbody = &rigidbody;
    rigidbody.m_world = this;
    rigidbody.m_state = &b;
    m_impl->bodies.push_back(std::move(owned));
    // Static convex colliders already on the object become parts of the body.
    for (Collider* c : rigidbody.GetObject().GetComponents<Collider>()) {
        ColliderState* s = c->m_state;
        // Triggers and controllers keep objects of their own, and mesh or terrain colliders stay
        // static.
        if (!s || c->m_world != this || s->role != Role::Static || !IsConvex(c->Shape())) continue;
        // The separate static object has to go, or the body would collide with its own collider
        // standing in the same place. The record stays, so open trigger overlaps survive the
        // change.
        m_impl->world.removeCollisionObject(s->object.get());
        s->object.reset();
        s->role = Role::BodyPart;
        s->body = &b;
    }
    RebuildBody(rigidbody);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    ++m_revision;
    BodyState* b = rigidbody.m_state;
    if (!b) return;
    if (b->body) {
        // Keeps the live velocities on the component, from where RebuildBody restores them if the
        // body is added again. A kinematic body is left out, since its Bullet velocity only
        // reflects how it was moved.
        if (!b->body->isStaticOrKinematicObject()) {
            rigidbody.m_velocity = FromBt(b->body->getLinearVelocity());
            rigidbody.m_angularVelocity = FromBt(b->body->getAngularVelocity());
        }
        m_impl->world.removeRigidBody(b->body.get());
    }
    rigidbody.m_world = nullptr;
    rigidbody.m_state = nullptr;
    // The list of parts goes away with the body's record, so the colliders are copied out first.
    std::vector<Collider*> parts;
    for (ColliderState* s : b->parts)
        parts.push_back(s->collider);
    auto& list = m_impl->bodies;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == b) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // The parts stay in the world as static colliders; their overlaps carry over.
    for (Collider* c : parts) {
        ColliderState* s = c->m_state;
        // The record this pointed at has just been freed.
        s->body = nullptr;
        s->role = Role::Static;
        s->pose = ReadPose(c->GetObject());
        // Built anew instead of reused: as a static collider a large box may now be made of tiles.
        s->shape = BuildShape(*c, s->pose.scale, s->offset, s->mesh, s->heights, s->tiles, true);
        s->object = std::make_unique<btCollisionObject>();
        s->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        s->object->setActivationState(ISLAND_SLEEPING);
        s->object->setCollisionShape(s->shape.get());
        s->object->setWorldTransform(ObjectTransform(s->pose, s->role, s->offset));
        s->object->setUserIndex(static_cast<int>(Role::Static));
        s->object->setUserPointer(s);
        ApplyMaterial(*s->object, *c->SharedMaterial());
        m_impl->world.addCollisionObject(s->object.get(), LayerGroup(s->layer), kAllGroups);
    }
}

// Replaces the Bullet body, its compound and the part shapes with ones made from the current
// components, keeping the velocity. It serves for the first build too, when there is no old body
// yet.
void PhysicsWorld::RebuildBody(Rigidbody& rigidbody) {
    ++m_revision;
    BodyState* bp = rigidbody.m_state;
    if (!bp) return;
    BodyState& b = *bp;
    // Start from the velocities saved on the component; those of an existing dynamic body are
    // newer and take their place.
    btVector3 linear = ToBt(rigidbody.m_velocity), angular = ToBt(rigidbody.m_angularVelocity);
    if (b.body) {
        if (!b.body->isStaticOrKinematicObject()) {
            linear = b.body->getLinearVelocity();
            angular = b.body->getAngularVelocity();
        }
        if (b.body->isInWorld()) m_impl->world.removeRigidBody(b.body.get());
    }
    SceneObject& object = rigidbody.GetObject();
    b.pose = ReadPose(object);
    b.layer = object.Layer();
    // Parts in component order, so child indices are stable.
    b.parts.clear();
    for (Collider* c : object.GetComponents<Collider>())
        if (c->m_state && c->m_state->body == &b) b.parts.push_back(c->m_state);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (ColliderState* s : b.parts) {
        // Parts are scaled by the object's scale, and tiling is off so that each part is exactly
        // one child.
        s->shape = BuildShape(*s->collider, b.pose.scale, s->offset, s->mesh, s->heights, s->tiles, false);
        s->pose = b.pose;
        s->layer = b.layer;
        // No child rotation is needed, since the colliders sit on the same object as the body.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(s->offset)), s->shape.get());
    }
    bool kinematic = rigidbody.IsKinematic();
    // A mass of 0 is how Bullet marks a body that forces do not move.
    btScalar mass = kinematic ? 0.0f : rigidbody.Mass();
    btVector3 inertia(0, 0, 0);
    // Without parts there are no bounds to take an inertia from. It stays 0, which Bullet treats
    // as a body that cannot be turned by torque.
    if (!kinematic && !b.parts.empty()) compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    // Bullet puts the centre of mass at the origin of the compound, so the body turns about the
    // object's position and not about the middle of its colliders.
    info.m_startWorldTransform = btTransform(ToBt(b.pose.rotation), ToBt(b.pose.position));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(static_cast<int>(Role::Body));
    body->setUserPointer(&b);
    int flags = body->getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // With nothing to touch, the body takes no part in contacts, and IsSolid leaves it out of
    // trigger checks; it still falls and keeps its velocity.
    if (b.parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // Without this flag, adding the body to the world would overwrite the gravity chosen below
    // with the world's own.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet has one friction and one bounciness per body, so the first part's material counts for
    // all parts.
    if (!b.parts.empty()) ApplyMaterial(*body, *b.parts.front()->collider->SharedMaterial());
    if (kinematic) {
        // Must stay awake: Bullet works out a kinematic body's velocity from its moves at each
        // step and passes over sleeping ones.
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setGravity(rigidbody.UseGravity() ? ToBt(m_gravity) : btVector3(0, 0, 0));
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
        // Fast small bodies: sweep a sphere inside them so they do not tunnel through thin walls.
        if (!b.parts.empty()) {
            btVector3 lo, hi;
            compound->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 size = hi - lo;
            // Half of the smallest side. A body of 1 x 0.4 x 2 has an extent of 0.2, so the sweep
            // sets in once it moves more than 0.1 in a step and uses a sphere of radius 0.08,
            // which fits inside it.
            btScalar extent = std::min({size.x(), size.y(), size.z()}) * 0.5f;
            body->setCcdMotionThreshold(extent * 0.5f);
            body->setCcdSweptSphereRadius(extent * 0.4f);
        }
    }
    // The old body and compound go only after the new ones replace them.
    b.body = std::move(body);
    // Assigned after the body, so that the old body is gone before the compound it points at.
    b.compound = std::move(compound);
    m_impl->world.addRigidBody(b.body.get(), LayerGroup(b.layer), kAllGroups);
}

Vector3 PhysicsWorld::BodyVelocity(const BodyState& b) const {
    return FromBt(b.body->getLinearVelocity());
}

// Does nothing for a kinematic body, whose velocity comes from its moves. A sleeping body is
// woken, because Bullet would not move it otherwise.
void PhysicsWorld::SetBodyVelocity(BodyState& b, const Vector3& v) {
    if (b.body->isStaticOrKinematicObject()) return;
    b.body->setLinearVelocity(ToBt(v));
    b.body->activate(true);
}

Vector3 PhysicsWorld::BodyAngularVelocity(const BodyState& b) const {
    return FromBt(b.body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(BodyState& b, const Vector3& w) {
    if (b.body->isStaticOrKinematicObject()) return;
    b.body->setAngularVelocity(ToBt(w));
    b.body->activate(true);
}

// Bullet divides both by the mass. On a mass of 2, an impulse of 10 adds 5 m/s at once, while a
// force of 10 is stored until the next step and adds 0.1 m/s over 0.02 s.
void PhysicsWorld::ApplyBodyForce(BodyState& b, const Vector3& force, bool impulse) {
    if (b.body->isStaticOrKinematicObject()) return;
    if (impulse) {
        b.body->applyCentralImpulse(ToBt(force));
    } else {
        b.body->applyCentralForce(ToBt(force));
    }
    b.body->activate(true);
}

// Places the body without a sweep, so nothing between the old and the new place is hit. The
// velocity of a dynamic body stays as it was.
void PhysicsWorld::SetBodyPose(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    ++m_revision;
    btTransform t(ToBt(rotation), ToBt(position));
    b.body->setWorldTransform(t);
    // Kinematic bodies keep their interpolation pose, so Bullet derives their velocity from the move.
    if (!b.body->isStaticOrKinematicObject()) b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
    // Refreshes the broadphase box now, so that queries made before the next step find the body at
    // its new place.
    m_impl->world.updateSingleAabb(b.body.get());
    // Taken from the transform and not from the arguments, so the next sync compares like with
    // like.
    b.pose = ReadPose(b.rigidbody->GetObject());
}

// Kinematic bodies have deactivation disabled, so this is false for them.
bool PhysicsWorld::BodySleeping(const BodyState& b) const {
    return b.body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(BodyState& b) {
    b.body->activate(true);
}

// ---- Stepping ----

void PhysicsWorld::SyncTransforms() {
    btDiscreteDynamicsWorld& world = m_impl->world;
    // Index loops: a rebuild below never adds or removes entries.
    for (size_t i = 0; i < m_impl->colliders.size(); ++i) {
        ColliderState& s = *m_impl->colliders[i];
        // Body parts have no object of their own and are handled with their body in the second
        // loop.
        if (!s.object) continue;
        SceneObject& object = s.collider->GetObject();
        // Done for every collider on every sync, since a shared material does not tell its
        // colliders when it changes.
        ApplyMaterial(*s.object, *s.collider->SharedMaterial());
        if (object.Layer() != s.layer) {
            // The group bit can be swapped in place without adding the object again: all masks
            // accept every group, so no existing pair depends on the layer.
            ++m_revision;
            s.layer = object.Layer();
            if (auto* proxy = s.object->getBroadphaseHandle())
                proxy->m_collisionFilterGroup = LayerGroup(s.layer);
        }
        // Most colliders never move: their pose is read again only after a transform up the chain changed.
        const uint64_t change = object.GetTransform().LastChange();
        if (change == s.poseChange) continue;
        // Stored before the branches below, so that a change is handled once whichever way the
        // loop goes on.
        s.poseChange = change;
        Pose pose = ReadPose(object);
        // A character's capsule ignores the scale, so a new scale is no reason to rebuild it.
        bool rescaled = s.role != Role::Character && !Vector3::ExactlyEquals(pose.scale, s.pose.scale);
        if (rescaled) {
            RebuildCollider(*s.collider);
            continue;
        }
        // The change counter can rise although the object ends up where it was.
        if (pose.SamePlace(s.pose)) continue;
        s.pose = pose;
        ++m_revision;
        s.object->setWorldTransform(ObjectTransform(pose, s.role, s.offset));
        // Static colliders sleep and Bullet refreshes only active objects, so a moved one would be
        // looked for at its old place without this call.
        world.updateSingleAabb(s.object.get());
    }
    for (size_t i = 0; i < m_impl->bodies.size(); ++i) {
        BodyState& b = *m_impl->bodies[i];
        SceneObject& object = b.rigidbody->GetObject();
        if (!b.parts.empty()) ApplyMaterial(*b.body, *b.parts.front()->collider->SharedMaterial());
        Pose pose = ReadPose(object);
        // Layer and scale are built into the body and its part shapes, so these changes need a
        // rebuild, which also takes over the new position.
        if (object.Layer() != b.layer || !Vector3::ExactlyEquals(pose.scale, b.pose.scale)) {
            RebuildBody(*b.rigidbody);
            continue;
        }
        if (pose.SamePlace(b.pose)) continue;
        // Reached only when the transform differs from what the last step or move left in b.pose,
        // that is, when game code has moved the object.
        SetBodyPose(b, pose.position, pose.rotation);
    }
}

void PhysicsWorld::FixedStep(float fixedDelta) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(fixedDelta > 0.0f)) return;
    SyncTransforms();
    for (auto& b : m_impl->bodies) {
        btRigidBody& body = *b->body;
        // Kinematic bodies move by their transform alone, and sleeping ones have no motion to
        // damp.
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        float drag = b->rigidbody->Drag(), angularDrag = b->rigidbody->AngularDrag();
        // Dividing slows the body but cannot reverse it, however large the drag or the step. Drag
        // 2 with a step of 0.02 divides by 1.04, so 10 m/s becomes about 9.62.
        if (drag > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + drag * fixedDelta));
        if (angularDrag > 0.0f)
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + angularDrag * fixedDelta));
    }
    // No sub-steps: the engine's fixed step is the simulation step.
    m_impl->world.stepSimulation(fixedDelta, 0, fixedDelta);
    for (auto& b : m_impl->bodies) {
        btRigidBody& body = *b->body;
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        ++m_revision;
        Transform& t = b->rigidbody->GetTransform();
        const btTransform& w = body.getWorldTransform();
        t.SetPosition(FromBt(w.getOrigin()));
        t.SetRotation(FromBt(w.getRotation()));
        // Read back what the transform holds, so rounding is not taken for a teleport.
        b->pose = ReadPose(b->rigidbody->GetObject());
    }
    // Comes after the transforms are written, so that trigger callbacks see the objects where the
    // step left them.
    UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
    using Pair = std::pair<uint64_t, uint64_t>;
    // One confirmed overlap. The key of serials serves for sorting and comparing, the pointers for
    // delivery.
    struct Found {
        Pair key;
        ColliderState* trigger;
        ColliderState* other;
    };
    std::vector<Found> current;
    for (auto& owned : m_impl->colliders) {
        ColliderState& s = *owned;
        if (s.role != Role::Trigger) continue;
        auto* ghost = btPairCachingGhostObject::upcast(s.object.get());
        // Records an overlap unless both colliders sit on the same object: a trigger does not
        // report its own body or character.
        auto confirm = [&](ColliderState* other) {
            if (other && &other->collider->GetObject() != &s.collider->GetObject())
                current.push_back({{s.serial, other->serial}, &s, other});
        };
        // The ghost's list comes from bounding boxes only, so each entry still needs an exact
        // test.
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            btCollisionObject* o = ghost->getOverlappingObject(i);
            if (!IsSolid(o)) continue;
            if (RoleOf(o) == Role::Body) {
                // Each part on its own, so the overlap names the collider that is inside.
                auto* b = static_cast<BodyState*>(o->getUserPointer());
                for (size_t part = 0; part < b->parts.size(); ++part) {
                    // A temporary object, not added to the world, that stands in for one child of
                    // the compound. The child transform is found by the part's index, so parts and
                    // compound children must be in the same order.
                    btCollisionObject probe;
                    probe.setCollisionShape(b->parts[part]->shape.get());
                    probe.setWorldTransform(o->getWorldTransform() *
                                            b->compound->getChildTransform(static_cast<int>(part)));
                    Overlapping contacts;
                    m_impl->world.contactPairTest(ghost, &probe, contacts);
                    if (contacts.touching) confirm(b->parts[part]);
                }
                continue;
            }
            Overlapping contacts;
            m_impl->world.contactPairTest(ghost, o, contacts);
            // Not a body here, so the child index plays no role.
            if (contacts.touching) confirm(m_impl->StateOf(o, -1));
        }
    }
    // Sorting serves the duplicate removal and the binary search below, and makes enters arrive in
    // order of registration: by trigger first, then by the other collider.
    std::sort(current.begin(), current.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Found& a, const Found& b) { return a.key == b.key; }),
                  current.end());
    auto isCurrent = [&current](const Pair& key) {
        return std::binary_search(current.begin(), current.end(), Found{key, nullptr, nullptr},
                                  [](const Found& a, const Found& b) { return a.key < b.key; });
    };

    // Exits first, each taken out of the list before its callbacks run.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    auto& overlaps = m_impl->overlaps;
    for (size_t i = 0; i < overlaps.size();) {
        // An overlap that was delivered earlier but is not among the current ones has ended.
        Pair key{overlaps[i].trigger->serial, overlaps[i].other->serial};
        if (!isCurrent(key)) {
            exits.emplace_back(overlaps[i].trigger->collider, overlaps[i].other->collider);
            overlaps.erase(overlaps.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& [trigger, other] : exits)
        DeliverTrigger(trigger, other, false);

    // Enters: a callback may remove colliders, so every pair is looked up again before it is added.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> enters;
    for (const Found& f : current) {
        bool known = std::any_of(overlaps.begin(), overlaps.end(), [&f](const Impl::Overlap& o) {
            return o.trigger == f.trigger && o.other == f.other;
        });
        if (!known) enters.emplace_back(f.trigger->collider, f.other->collider);
    }
    for (auto& [triggerRef, otherRef] : enters) {
        Collider* trigger = triggerRef.Get();
        Collider* other = otherRef.Get();
        // An earlier callback may have destroyed, disabled or moved either collider to another
        // world since the list was made.
        if (!trigger || !other || trigger->m_world != this || other->m_world != this) continue;
        ColliderState* t = trigger->m_state;
        ColliderState* o = other->m_state;
        bool known = std::any_of(overlaps.begin(), overlaps.end(),
                                 [&](const Impl::Overlap& x) { return x.trigger == t && x.other == o; });
        // The pair may have been recorded meanwhile, or the trigger turned into a solid collider
        // by a callback.
        if (known || t->role != Role::Trigger) continue;
        // Recorded before the callbacks run: if one of them removes either collider,
        // RemoveCollider finds the pair and delivers the matching exit.
        overlaps.push_back({t, o});
        DeliverTrigger(triggerRef, otherRef, true);
    }
}

// Tells both sides: first the behaviours on the trigger's object, then those on the other object,
// each with the opposite collider as its argument.
void PhysicsWorld::DeliverTrigger(const Ref<Collider>& trigger, const Ref<Collider>& other, bool enter) {
    auto send = [enter](const Ref<Collider>& self, const Ref<Collider>& otherSide) {
        Collider* me = self.Get();
        if (!me) return;
        // Gathered before any call, because a callback may add or remove components and so change
        // the list being walked.
        std::vector<Ref<Behaviour>> targets;
        for (auto& c : me->GetObject().Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
        for (auto& ref : targets) {
            Behaviour* b = ref.Get();
            Collider* o = otherSide.Get();
            // With the opposite collider gone there is nothing left to pass, so the remaining
            // behaviours are not called.
            if (!o) return;
            // Checked just before each call, since an earlier callback may have disabled the
            // behaviour or destroyed its object.
            if (!b || !b->IsActiveAndEnabled() || b->GetObject().IsDestroyPending()) continue;
            if (enter) {
                b->OnTriggerEnter(*o);
            } else {
                b->OnTriggerExit(*o);
            }
        }
    };
    send(trigger, other);
    send(other, trigger);
}

// ---- Queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, unsigned layerMask,
                                                bool includeTriggers) const {
    Vector3 dir = direction.Normalized();
    // Adding the three coordinates tests them in one go: a NaN or an infinity in any of them makes
    // the sum non-finite.
    if (dir == Vector3::Zero || !std::isfinite(origin.x + origin.y + origin.z)) {
        Log::Warning("Physics: raycast with a zero direction or a bad origin");
        return std::nullopt;
    }
    // Caps an infinite or very long distance; a hit beyond the cap is not found.
    float distance = std::min(maxDistance, kMaxQueryDistance);
    // The negated comparison also catches a NaN distance.
    if (!(distance > 0.0f)) return std::nullopt;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    ClosestRay cb(from, to, layerMask, includeTriggers);
    m_impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    // The fraction runs from 0 to 1 along the capped ray: 0.25 of a ray of 40 is a distance of 10.
    return m_impl->MakeHit(cb.m_collisionObject, cb.childIndex, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                           static_cast<float>(cb.m_closestHitFraction) * distance);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const Vector3& from, const Vector3& to, unsigned layerMask,
                                                 bool includeTriggers) const {
    Vector3 d = to - from;
    float length = d.Magnitude();
    // Points this close together give no usable direction, so the answer is no hit, without the
    // warning Raycast would log.
    if (length < 1e-6f) return std::nullopt;
    return Raycast(from, d, length, layerMask, includeTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, unsigned layerMask,
                                                 bool includeTriggers) const {
    std::vector<RaycastHit> out;
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero) {
        Log::Warning("Physics: raycast with a zero direction");
        return out;
    }
    float distance = std::min(maxDistance, kMaxQueryDistance);
    if (!(distance > 0.0f)) return out;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    AllRays cb(from, to, layerMask, includeTriggers);
    m_impl->world.rayTest(from, to, cb);
    // Nearest first. The filter below relies on this order to keep the closest hit of each
    // collider.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        // The callback stores only the fraction, so the hit point is worked out here from the two
        // ends of the ray.
        auto hit = m_impl->MakeHit(h.object, h.childIndex, from.lerp(to, h.fraction), h.normal,
                                   static_cast<float>(h.fraction) * distance);
        if (!hit) continue;
        // One hit per collider (a mesh can be crossed several times).
        bool seen = std::any_of(out.begin(), out.end(),
                                [&hit](const RaycastHit& o) { return o.collider == hit->collider; });
        if (!seen) out.push_back(*hit);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius,
                                                   const Vector3& direction, float maxDistance,
                                                   unsigned layerMask, bool includeTriggers) const {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero || !(radius > 0.0f)) {
        Log::Warning("Physics: sphere cast with a zero direction or radius");
        return std::nullopt;
    }
    float distance = std::min(maxDistance, kMaxQueryDistance);
    if (!(distance > 0.0f)) return std::nullopt;
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    ClosestSweep cb(from, to, layerMask, includeTriggers, nullptr);
    m_impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
    if (!cb.hasHit()) return std::nullopt;
    // The distance is how far the centre of the sphere travels, not how far away the touched point
    // is: a sphere of radius 1 sent straight at a wall 10 away reports 9.
    return m_impl->MakeHit(cb.m_hitCollisionObject, cb.childIndex, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                           static_cast<float>(cb.m_closestHitFraction) * distance);
}

// ---- Character capsule ----

bool PhysicsWorld::SweepCollider(const Collider& self, const Vector3& from, const Vector3& to,
                                 SweepHit& hit) const {
    const ColliderState* s = self.m_state;
    // Needs an object of its own to leave out of the sweep, and a single convex shape, so body
    // parts, meshes and tiled boxes are refused.
    if (!s || !s->object || !s->shape->isConvex()) return false;
    btVector3 a = ToBt(from), b = ToBt(to);
    // The limit is on the squared length, so moves shorter than about 0.000001 count as no move.
    if ((b - a).length2() < 1e-12) return false;
    // Sees all layers and no triggers. Both ends are places for the centre of the shape: the
    // collider's offset is not added here.
    ClosestSweep cb(a, b, ~0u, false, s->object.get());
    m_impl->world.convexSweepTest(static_cast<const btConvexShape*>(s->shape.get()),
                                  btTransform(btQuaternion::getIdentity(), a),
                                  btTransform(btQuaternion::getIdentity(), b), cb, 0.0f);
    if (!cb.hasHit()) return false;
    hit.fraction = static_cast<float>(cb.m_closestHitFraction);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.point = FromBt(cb.m_hitPointWorld);
    // Passed on for RefineContact. It is a plain pointer to a Bullet object, so it must be used
    // before that collider is removed or its body rebuilt.
    hit.object = cb.m_hitCollisionObject;
    return true;
}

// Puts the collider at `center` for a moment, measures it against the object a sweep hit, and
// replaces the hit's normal and point with those of the closest contact. `distance` is negative
// when the two overlap. On false, `hit` and `distance` are unchanged.
bool PhysicsWorld::RefineContact(const Collider& self, const Vector3& center, SweepHit& hit,
                                 float& distance) const {
    const ColliderState* s = self.m_state;
    if (!s || !s->object || !hit.object) return false;
    btCollisionObject& object = *s->object;
    btTransform saved = object.getWorldTransform();
    // The broadphase box need not follow this temporary move, since the pair test does not use it;
    // the saved transform is put back right after.
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // The huge limit lets contacts across a gap count as well, not only penetrating ones.
    DeepestContact cb(&object, BT_LARGE_FLOAT);
    auto* other = const_cast<btCollisionObject*>(static_cast<const btCollisionObject*>(hit.object));
    m_impl->world.contactPairTest(&object, other, cb);
    object.setWorldTransform(saved);
    // The value still at the limit means Bullet reported no contact; a normal without length
    // cannot be normalized.
    if (cb.deepest == BT_LARGE_FLOAT || cb.normal.length2() < 1e-12) return false;
    hit.normal = FromBt(cb.normal).Normalized();
    hit.point = FromBt(cb.point);
    distance = static_cast<float>(cb.deepest);
    return true;
}

// A ray over all layers without triggers that passes through `self`. When the collider has no
// record or no object of its own, nothing is left out.
bool PhysicsWorld::RayIgnoring(const Collider& self, const Vector3& from, const Vector3& to,
                               SweepHit& hit) const {
    const ColliderState* s = self.m_state;
    btVector3 a = ToBt(from), b = ToBt(to);
    struct Cb : ClosestRay {
        const btCollisionObject* ignore;
        Cb(const btVector3& f, const btVector3& t, const btCollisionObject* i)
            : ClosestRay(f, t, ~0u, false), ignore(i) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != ignore && ClosestRay::needsCollision(proxy);
        }
    } cb(a, b, s ? s->object.get() : nullptr);
    m_impl->world.rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    hit.fraction = static_cast<float>(cb.m_closestHitFraction);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.object = cb.m_collisionObject;
    return true;
}

// The move that brings the collider out of its deepest overlap at `center`, or zero when it
// overlaps nothing. Only one contact is resolved, so in a corner the result may still overlap
// something else.
Vector3 PhysicsWorld::PenetrationPush(const Collider& self, const Vector3& center, float skin) const {
    const ColliderState* s = self.m_state;
    if (!s || !s->object) return Vector3::Zero;
    btCollisionObject& object = *s->object;
    btTransform saved = object.getWorldTransform();
    // contactTest works out its search box from this transform, so the broadphase can stay as it
    // is.
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    DeepestContact cb(&object);
    m_impl->world.contactTest(&object, cb);
    object.setWorldTransform(saved);
    if (cb.deepest >= 0.0) return Vector3::Zero;
    // The depth is negative, so it is turned round and the skin is added as a gap: a depth of
    // -0.03 with a skin of 0.01 moves 0.04 along the normal.
    return FromBt(cb.normal).Normalized() * (static_cast<float>(-cb.deepest) + skin);
}

void PhysicsWorld::PlaceCollider(const Collider& self, const Vector3& center) {
    ColliderState* s = self.m_state;
    if (!s || !s->object) return;
    // A character that stands still does not raise the revision.
    if (s->object->getWorldTransform().getOrigin() != ToBt(center)) ++m_revision;
    s->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    m_impl->world.updateSingleAabb(s->object.get());
    // Stores the transform as it is now, so that a move the object has already made is not pushed
    // again by the next sync.
    s->pose = ReadPose(self.GetObject());
}
