/*
 * Stores local poses and derives world values by walking up the parent chain, so moving a parent
 * writes nothing to its children. Setters for world values convert into the parent's space first,
 * then store locally. Two global counters let callers detect change: one stamps poses through
 * Touch, the other counts changes to links and names. SetParent, DetachChild and Unlink also mark
 * the cached list of active children stale.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <atomic>

namespace {
// One count for every transform, so a change anywhere up a chain reads as a larger number.
std::atomic<uint64_t> g_changes{0};
// Kept apart from g_changes so that mere movement does not invalidate remembered path lookups.
std::atomic<uint64_t> g_hierarchyChanges{0};
} // namespace

Transform::Transform(SceneObject& object)
    : m_object(object), m_localPosition(0, 0, 0), m_localRotation(Quaternion::Identity), m_localScale(1, 1, 1) {}

Vector3 Transform::LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

// fetch_add returns the old count, hence the + 1: with the count at 7 this transform gets 8, and 0
// is left for one never touched.
void Transform::Touch() { m_changed = g_changes.fetch_add(1, std::memory_order_relaxed) + 1; }

uint64_t Transform::HierarchyVersion() { return g_hierarchyChanges.load(std::memory_order_relaxed); }
void Transform::HierarchyChanged() { g_hierarchyChanges.fetch_add(1, std::memory_order_relaxed); }

// Takes the largest stamp on the chain, as a moved parent does not stamp its children: own 5 under
// a parent at 9 reads 9. Moving to a parent with an older stamp still reads higher, because
// SetParent touches this transform.
uint64_t Transform::LastChange() const {
    uint64_t latest = m_changed;
    for (const Transform* t = m_parent; t; t = t->m_parent)
        latest = std::max(latest, t->m_changed);
    return latest;
}

Vector3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local, so the parent's inverse must stand on the left.
    m_localRotation = m_parent ? Quaternion::Inverse(m_parent->Rotation()) * q : q;
    Touch();
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }
void Transform::SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

Vector3 Transform::LossyScale() const {
    Vector3 s = m_localScale;
    for (Transform* p = m_parent; p; p = p->m_parent) s = Vector3::Scale(s, p->m_localScale);
    return s;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward; }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right; }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up; }

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotation, then translation, as in the TRS matrix. Unrotated, with scale 2 and
    // position 5, x = 1 becomes 7.
    Vector3 p = m_localRotation * Vector3::Scale(local, m_localScale) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes the outermost ancestor first, then this transform's steps in reverse: x = 7 gives (7
    // - 5) / 2 = 1.
    Vector3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(m_localRotation) * (p - m_localPosition);
    // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return Vector3(safeDiv(unrotated.x, m_localScale.x), safeDiv(unrotated.y, m_localScale.y),
                   safeDiv(unrotated.z, m_localScale.z));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(Rotation()) * world;
}

// The new turn is multiplied on the right to act about local axes; on the left it would use the
// parent's.
void Transform::Rotate(const Vector3& euler) { SetLocalRotation(m_localRotation * Quaternion::Euler(euler)); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - Position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation stays.
    if (dir.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::LookAt(const Vector3& worldPoint) { LookAt(worldPoint, Vector3::Up); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    // A descendant as parent would close a loop, and walks up the chain would never end.
    if (parent && parent->IsChildOf(*this)) return;
    // World values depend on m_parent, so they are read before the link changes.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    if (m_parent) m_parent->DetachChild(*this);
    m_parent = parent;
    Touch();
    HierarchyChanged();
    if (parent) {
        parent->m_children.push_back(this);
        parent->ChildSwitched();
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1, 1, 1);
        // Divides the old world scale by the new parent's: 6 under 3 gives 2. Under a zero scale
        // the old value is kept as the local one.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        SetLocalScale(Vector3(safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                              safeDiv(scale.z, parentScale.z)));
    }
    // Comes last, so activation callbacks see the final links and pose.
    m_object.OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

// Rebuilds only when stale and returns the cache itself, so a later rebuild changes the list a
// caller still holds.
const std::vector<Transform*>& Transform::ActiveChildren() const {
    if (m_activeChildrenStale) {
        m_activeChildren.clear();
        for (Transform* child : m_children)
            if (child->m_object.ActiveSelf()) m_activeChildren.push_back(child);
        m_activeChildrenStale = false;
    }
    return m_activeChildren;
}

int Transform::SiblingIndex() const {
    if (!m_parent) return 0;
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Follows the first child of each name without backtracking: if two siblings are named A and just
// the second holds B, "A/B" finds nothing. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->m_object.Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

// Leaves the child's own m_parent alone; the callers set it afterwards.
void Transform::DetachChild(Transform& child) {
    std::erase(m_children, &child);
    ChildSwitched();
    HierarchyChanged();
}

void Transform::Unlink() {
    // Must run while m_parent still names the old parent, whose list would otherwise keep a
    // pointer to this transform.
    if (m_parent) m_parent->DetachChild(*this);
    m_parent = nullptr;
    Touch();
    m_children.clear();
    ChildSwitched();
    HierarchyChanged();
}
