#include "platform/physics/CharacterController.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationPasses = 4;
// Normals with |y| below this are the capsule's side.
constexpr float kSideNormalY = 0.01f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
} // namespace

struct CharacterController::Pass {
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    bool blockedSide = false;
    Vector3 groundNormal = Vector3::Up;
    Vector3 groundPoint;
};

CharacterController::CharacterController(float radius, float height, const Vector3& center) {
    m_radius = std::max(radius, 0.01f);
    m_height = std::max(height, 2.0f * m_radius);
    SetCenter(center);
}

void CharacterController::SetHeight(float height) {
    m_lastMove.valid = false;
    m_height = std::max(height, 2.0f * m_radius);
    m_stepOffset = std::min(m_stepOffset, m_height);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    m_lastMove.valid = false;
    m_radius = std::max(radius, 0.01f);
    m_height = std::max(m_height, 2.0f * m_radius);
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    m_lastMove.valid = false;
    m_slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}
void CharacterController::SetStepOffset(float offset) {
    m_lastMove.valid = false;
    m_stepOffset = std::clamp(offset, 0.0f, m_height);
}
void CharacterController::SetSkinWidth(float skin) {
    m_lastMove.valid = false;
    m_skinWidth = std::clamp(skin, 0.001f, 0.1f);
}

bool CharacterController::Walkable(const Vector3& normal) const {
    return normal.y >= std::cos(m_slopeLimit * Mathf::kDeg2Rad) - 1e-4f;
}

void CharacterController::Classify(const Vector3& normal, Pass& pass) const {
    if (normal.y > kSideNormalY) {
        pass.flags |= CollisionFlags::Below;
    } else if (normal.y < -kSideNormalY) {
        pass.flags |= CollisionFlags::Above;
    } else {
        pass.flags |= CollisionFlags::Sides;
    }
}

void CharacterController::Arrive(Vector3& p, PhysicsWorld::SweepHit& hit) const {
    // Sweep normals are rough; a contact query at the stopping point gives the true one, and
    // restores the skin gap when the stop came in at a grazing angle.
    float gap = 0.0f;
    if (World()->RefineContact(*this, p, hit, gap) && gap < m_skinWidth)
        p += hit.normal * (m_skinWidth - gap);
}

bool CharacterController::GroundUnder(const Vector3& center, const PhysicsWorld::SweepHit& hit,
                                      Pass& pass) const {
    if (Walkable(hit.normal)) {
        pass.grounded = true;
        pass.groundNormal = hit.normal;
        pass.groundPoint = hit.point;
        return true;
    }
    // The rounded bottom on an edge reports a steep normal: look at the surface just past the edge.
    Vector3 out = Flat(hit.point - center);
    if (out.SqrMagnitude() < 1e-8f) return false;
    Vector3 probe = hit.point + out.Normalized() * 0.02f;
    PhysicsWorld::SweepHit ray;
    if (!World()->RayIgnoring(*this, probe + Vector3::Up * 0.05f, probe + Vector3::Down * 0.05f, ray))
        return false;
    if (!Walkable(ray.normal)) return false;
    pass.grounded = true;
    pass.groundNormal = ray.normal;
    pass.groundPoint = ray.point;
    return true;
}

Vector3 CharacterController::Depenetrate(const Vector3& start) const {
    Vector3 p = start;
    for (int i = 0; i < kDepenetrationPasses; ++i) {
        Vector3 push = World()->PenetrationPush(*this, p, m_skinWidth);
        if (push == Vector3::Zero) break;
        p += push;
    }
    return p;
}

// Sweeps along `motion`, stopping a skin short of each hit and sliding the rest along the surface.
// Horizontal moves treat unwalkable surfaces as vertical walls, so steep slopes are not climbed.
Vector3 CharacterController::SlideMove(const Vector3& start, const Vector3& motion, bool horizontal,
                                       Pass& pass) const {
    Vector3 p = start;
    Vector3 remaining = motion;
    Vector3 lastNormal;
    bool haveLast = false;
    for (int i = 0; i < kSlideIterations && remaining.SqrMagnitude() > 1e-12f; ++i) {
        PhysicsWorld::SweepHit hit;
        if (!World()->SweepCollider(*this, p, p + remaining, hit)) {
            p += remaining;
            break;
        }
        float length = remaining.Magnitude();
        Vector3 dir = remaining / length;
        float travel = std::max(0.0f, length * hit.fraction - m_skinWidth);
        p += dir * travel;
        Arrive(p, hit);
        Classify(hit.normal, pass);
        Vector3 n = hit.normal;
        if (horizontal && !Walkable(n)) {
            pass.blockedSide = true;
            Vector3 flat = Flat(n);
            if (flat.SqrMagnitude() > 1e-8f) n = flat.Normalized();
        } else if (!horizontal && Walkable(n) && dir.y < 0.0f) {
            // Reached walkable ground while sliding down: stop here.
            pass.grounded = true;
            pass.groundNormal = hit.normal;
            pass.groundPoint = hit.point;
            break;
        }
        Vector3 rest = dir * (length - travel);
        Vector3 next = Vector3::ProjectOnPlane(rest, n);
        if (haveLast && Vector3::Dot(next, lastNormal) < 0.0f) {
            // Wedged between two surfaces: follow their crease.
            Vector3 crease = Vector3::Cross(lastNormal, n).Normalized();
            next = crease * Vector3::Dot(rest, crease);
        }
        if (Vector3::Dot(next, motion) <= 0.0f) break;
        lastNormal = n;
        haveLast = true;
        remaining = next;
    }
    return p;
}

// Moves down by `distance`, probing a little further so resting contact still counts as ground.
// Unwalkable surfaces slide the capsule down them.
Vector3 CharacterController::DownMove(const Vector3& start, float distance, Pass& pass) const {
    float probe = distance + 2.0f * m_skinWidth;
    PhysicsWorld::SweepHit hit;
    if (!World()->SweepCollider(*this, start, start + Vector3::Down * probe, hit))
        return start + Vector3::Down * distance;
    float travel = std::max(0.0f, probe * hit.fraction - m_skinWidth);
    Vector3 p = start + Vector3::Down * travel;
    Arrive(p, hit);
    Classify(hit.normal, pass);
    if (GroundUnder(p, hit, pass)) return p;
    float rest = distance - travel;
    if (rest <= 0.0f) return p;
    return SlideMove(p, Vector3::ProjectOnPlane(Vector3::Down * rest, hit.normal), false, pass);
}

Vector3 CharacterController::Sweep(const Vector3& start, const Vector3& motion, Pass& pass) {
    PhysicsWorld* world = World();
    const bool wasGrounded = m_isGrounded;
    LastMove& last = m_lastMove;
    if (last.valid && last.worldRevision == world->Revision() && last.wasGrounded == wasGrounded &&
        Vector3::ExactlyEquals(last.start, start) && Vector3::ExactlyEquals(last.motion, motion)) {
        pass.flags = last.flags;
        pass.grounded = last.grounded;
        pass.groundNormal = last.groundNormal;
        return last.end;
    }
    const Vector3 from = Depenetrate(start);
    const float vertical = motion.y;
    const Vector3 horizontal = Flat(motion);

    Vector3 p = from;
    if (vertical > 0.0f) p = SlideMove(p, Vector3::Up * vertical, false, pass);
    p = SlideMove(p, horizontal, true, pass);
    if (vertical <= 0.0f) p = DownMove(p, -vertical, pass);

    // Blocked while walking on the ground: try again lifted by the step offset, keep it if it
    // lands on walkable ground further along.
    if (pass.blockedSide && wasGrounded && vertical <= 0.0f && m_stepOffset > 0.0f) {
        Pass stepped;
        Vector3 s = from;
        float up = m_stepOffset;
        PhysicsWorld::SweepHit hit;
        if (world->SweepCollider(*this, s, s + Vector3::Up * up, hit))
            up = std::max(0.0f, up * hit.fraction - m_skinWidth);
        s += Vector3::Up * up;
        s = SlideMove(s, horizontal, true, stepped);
        s = DownMove(s, up - vertical, stepped);
        float plainProgress = Flat(p - from).Magnitude();
        float steppedProgress = Flat(s - from).Magnitude();
        // What decides is the height of the ground reached, not of the capsule: its rounded bottom
        // would otherwise perch on edges taller than the step offset.
        float feet = from.y - m_height * 0.5f;
        bool withinStep = stepped.groundPoint.y - feet <= m_stepOffset + m_skinWidth;
        if (stepped.grounded && withinStep && steppedProgress > plainProgress + 1e-4f) {
            p = s;
            pass = stepped;
        }
    }

    // Keep to the ground down stairs and slopes while walking.
    if (!pass.grounded && wasGrounded && vertical <= 0.0f && m_stepOffset > 0.0f) {
        PhysicsWorld::SweepHit hit;
        float probe = m_stepOffset + 2.0f * m_skinWidth;
        if (world->SweepCollider(*this, p, p + Vector3::Down * probe, hit)) {
            Vector3 snapped = p + Vector3::Down * std::max(0.0f, probe * hit.fraction - m_skinWidth);
            Arrive(snapped, hit);
            if (GroundUnder(snapped, hit, pass)) {
                p = snapped;
                pass.flags |= CollisionFlags::Below;
            }
        }
    }

    // Sweeps that graze a surface can miss it by a few millimetres: end every move outside.
    p = Depenetrate(p);
    // The world's revision is taken once the collider stands at `p` (Move).
    last = {true, 0, start, motion, p, pass.groundNormal, wasGrounded, pass.grounded, pass.flags};
    return p;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    PhysicsWorld* world = World();
    if (!world) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Warning("Physics: character '" + GetObject().Name() +
                     "' was asked to move by a non-finite vector");
        return CollisionFlags::None;
    }
    Transform& transform = GetTransform();
    const Vector3 start = transform.Position() + Center();
    Pass pass;
    const Vector3 p = Sweep(start, motion, pass);
    transform.SetPosition(p - Center());
    world->PlaceCollider(*this, p);
    m_lastMove.worldRevision = world->Revision();
    float dt = GetObject().GetScene().GetEngine().Time().DeltaTime();
    m_velocity = dt > 0.0f ? (p - start) / dt : Vector3::Zero;
    m_isGrounded = pass.grounded;
    m_groundNormal = pass.grounded ? pass.groundNormal : Vector3::Up;
    m_flags = pass.flags;
    return m_flags;
}
