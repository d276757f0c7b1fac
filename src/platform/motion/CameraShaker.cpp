/*
 * Sums the running shakes in LateUpdate and writes the total on top of the holder's remembered
 * rest pose. ShakeOnce and StartShake both go through Add, which keeps the instance and returns a
 * weak handle. While m_applied is set, the rest pose is valid and the last written pose tells
 * outside changes from our own. Restore takes the offset off when the last shake ends or the
 * component is disabled.
 */
#include "platform/motion/CameraShaker.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/motion/CameraShakeInstance.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace {
// NaN fails the comparison too, so it is also replaced by 0.
float NonNegative(float v, const char* what) {
    if (v >= 0.0f) return v;
    Log::Warning(std::string("Motion: camera shake ") + what + " must not be negative; using 0");
    return 0.0f;
}
} // namespace

CameraShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                          float fadeOutTime, const Vector3& positionInfluence,
                                          const Vector3& rotationInfluence) {
    return Add(magnitude, roughness, fadeInTime, fadeOutTime, positionInfluence, rotationInfluence, false);
}

CameraShakeHandle CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime,
                                           const Vector3& positionInfluence,
                                           const Vector3& rotationInfluence) {
    // The fade-out time of 0 is never used: a sustained shake only fades through StartFadeOut,
    // which sets its own time.
    return Add(magnitude, roughness, fadeInTime, 0.0f, positionInfluence, rotationInfluence, true);
}

// The range 2^30 divides 2^32 evenly, so Range never redraws and each new shake takes exactly one
// draw from the shared stream.
CameraShakeHandle CameraShaker::Add(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                    const Vector3& positionInfluence, const Vector3& rotationInfluence,
                                    bool sustain) {
    // Seeds come from the game's random source so a replay shakes the same way.
    auto seed = static_cast<uint32_t>(Random::Range(0, 1 << 30));
    auto shake = std::make_shared<CameraShakeInstance>(
        NonNegative(magnitude, "magnitude"), NonNegative(roughness, "roughness"),
        NonNegative(fadeInTime, "fade-in time"), NonNegative(fadeOutTime, "fade-out time"), positionInfluence,
        rotationInfluence, sustain, seed);
    m_shakes.push_back(shake);
    return CameraShakeHandle(shake);
}

void CameraShaker::StopAll(float fadeOutTime) {
    for (auto& s : m_shakes)
        s->StartFadeOut(fadeOutTime);
}

int CameraShaker::ActiveShakeCount() const {
    return static_cast<int>(
        std::count_if(m_shakes.begin(), m_shakes.end(), [](const auto& s) { return !s->IsDone(); }));
}

void CameraShaker::LateUpdate() {
    Transform& t = GetTransform();
    if (m_applied) {
        // Something else set the holder's pose since our last write (a follow or look script): what it set
        // is the new rest pose.
        if (!Vector3::ExactlyEquals(t.LocalPosition(), m_writtenPosition)) m_restPosition = t.LocalPosition();
        // Checked apart from position, so a script that sets only one of them leaves the other's
        // rest value alone. The comparison is exact because the approximate == would miss small
        // moves.
        if (!Quaternion::ExactlyEquals(t.LocalRotation(), m_writtenRotation))
            m_restRotation = t.LocalRotation();
    }

    float delta = Engine::Current().Time().DeltaTime();
    Vector3 position;
    Vector3 rotation;
    for (auto& s : m_shakes) {
        Vector3 v = s->Update(delta);
        position += Vector3::Scale(v, s->positionInfluence);
        rotation += Vector3::Scale(v, s->rotationInfluence);
    }
    // Must come after the updates and before the empty test, so the rest pose returns in the same
    // frame the last shake ends.
    std::erase_if(m_shakes, [](const auto& s) { return s->IsDone(); });

    if (m_shakes.empty()) {
        Restore();
        return;
    }
    // Captured only when no offset is applied. Taking it each frame would absorb our own offset,
    // and the holder would drift.
    if (!m_applied) {
        m_restPosition = t.LocalPosition();
        m_restRotation = t.LocalRotation();
        m_applied = true;
    }
    m_positionOffset = position;
    m_rotationOffset = rotation;
    t.SetLocalPosition(m_restPosition + position);
    // The rest rotation stands on the left, so the shake turns about the holder's own axes.
    t.SetLocalRotation(m_restRotation * Quaternion::Euler(rotation));
    // Read back rather than copied from the values passed in, so the exact comparisons hold even
    // if the transform stores them slightly changed.
    m_writtenPosition = t.LocalPosition();
    m_writtenRotation = t.LocalRotation();
}

// Clearing the list releases the shakes, which makes their handles inactive.
void CameraShaker::OnDisable() {
    m_shakes.clear();
    Restore();
}

void CameraShaker::Restore() {
    if (m_applied) {
        Transform& t = GetTransform();
        // Only undo our own last write: a pose set by someone else since stands.
        if (Vector3::ExactlyEquals(t.LocalPosition(), m_writtenPosition)) t.SetLocalPosition(m_restPosition);
        if (Quaternion::ExactlyEquals(t.LocalRotation(), m_writtenRotation))
            t.SetLocalRotation(m_restRotation);
    }
    // With the flag cleared, the next shake captures a fresh rest pose.
    m_applied = false;
    m_positionOffset = Vector3::Zero;
    m_rotationOffset = Vector3::Zero;
}
