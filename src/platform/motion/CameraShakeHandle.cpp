/*
 * Forwards calls to a shake owned elsewhere, locking the weak pointer each time so the shake
 * outlives the call. Once it is gone, queries return false or 0 and changes are dropped.
 */
#include "platform/motion/CameraShakeHandle.h"

#include "platform/motion/CameraShakeInstance.h"

#include <algorithm>

bool CameraShakeHandle::IsActive() const {
    auto s = m_shake.lock();
    return s && !s->IsDone();
}

float CameraShakeHandle::Fade() const {
    auto s = m_shake.lock();
    return s ? s->Fade() : 0.0f;
}

void CameraShakeHandle::StartFadeOut(float fadeOutTime) {
    if (auto s = m_shake.lock()) s->StartFadeOut(fadeOutTime);
}

void CameraShakeHandle::SetMagnitude(float magnitude) {
    if (auto s = m_shake.lock()) s->magnitude = std::max(0.0f, magnitude);
}

void CameraShakeHandle::SetRoughness(float roughness) {
    if (auto s = m_shake.lock()) s->roughness = std::max(0.0f, roughness);
}
