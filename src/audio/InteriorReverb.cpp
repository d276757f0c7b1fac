/*
 * Each LateUpdate takes the listener's position, finds the highest reverb level among the active
 * rooms that contain it, and hands that to the mixer. Levels of overlapping rooms do not add up:
 * 0.3 and 0.5 give 0.5.
 */
#include "audio/InteriorReverb.h"

#include "audio/InteriorVolume.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace {
AudioMixer* MixerOf(const Behaviour& behaviour) {
    return behaviour.GetObject().GetScene().GetEngine().Subsystems().Find<AudioMixer>();
}
} // namespace

float InteriorReverb::LevelHeard() const {
    const AudioMixer* mixer = MixerOf(*this);
    const AudioListener* listener = mixer ? mixer->ActiveListener() : nullptr;
    if (!listener) return 0.0f;
    const Vector3 ears = listener->GetTransform().Position();
    // Starting from zero means that being outside every room gives no reverb.
    float level = 0.0f;
    for (const Ref<InteriorVolume>& ref : rooms) {
        const InteriorVolume* room = ref.Get();
        if (room && room->IsActiveAndEnabled() && room->Contains(ears)) level = std::max(level, room->reverbLevel);
    }
    return level;
}

void InteriorReverb::LateUpdate() {
    if (AudioMixer* mixer = MixerOf(*this)) mixer->SetRoomReverb(LevelHeard());
}

void InteriorReverb::OnDisable() {
    // No update runs while this is disabled, so without the reset the last room's reverb would
    // stay on the mixer.
    if (AudioMixer* mixer = MixerOf(*this)) mixer->SetRoomReverb(0.0f);
}
