/*
 * Hands the listener to the engine's mixer on Awake; the mixer then reads its pose at each sync.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void AudioListener::Awake() {
    Engine& engine = GetObject().GetScene().GetEngine();
    engine.Subsystems().Get<AudioMixer>().Register(*this, engine);
}
