/*
 * Starts one shake with this component's values, after checking the player's setting and finding a
 * usable shaker.
 */
#include "player/CameraShakerCalling.h"

#include "core/PlayerSettings.h"
#include "platform/motion/CameraShaker.h"
#include "platform/scene/Engine.h"

void CameraShakerCalling::ShakeCameraInstance() {
    Engine& engine = GetObject().GetScene().GetEngine();
    if (!PlayerSettings::Of(engine).On(PlayerSettings::Value::CameraShake)) return;
    CameraShaker* shaker = m_shaker.Get();
    // The search result replaces the kept reference even when it is null, so the next call
    // searches again.
    if (!shaker || !shaker->IsActiveAndEnabled()) {
        shaker = engine.FindObjectOfType<CameraShaker>();
        m_shaker = Ref<CameraShaker>(shaker);
    }
    if (!shaker) return;
    shaker->ShakeOnce(magnitude, roughness, fadein, fadeout, DefaultPosInfluence, DefaultRotInfluence);
}
