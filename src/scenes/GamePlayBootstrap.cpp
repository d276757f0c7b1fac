/*
 * Runs once when the scene starts: ambience first, then post effects, the trace event and last the
 * fade. If the audio, effects or fade object is absent, only that step is skipped.
 */
#include "scenes/GamePlayBootstrap.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "level/CameraFadeX.h"
#include "level/EnvironmentHandler.h"
#include "level/GameplayPostEffects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void GamePlayBootstrap::Start() {
    Engine& engine = GetObject().GetScene().GetEngine();
    const GameData& data = engine.Assets().Get<GameData>();
    // Read once, so the music and the post effects agree on day or night.
    const bool day = EnvironmentHandler::UseDayLight;

    AudioClipSources* clips = AudioClipSources::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio && clips) {
        if (day) {
            audio->PlayMusic(clips->WindAmbience, 1.0f, true);
        } else {
            audio->PlayMusic(clips->NightAmbience, 0.05f, true);
        }
    }
    // Needs `postEffects` set by the scene's builder.
    if (GameplayPostEffects* effects = postEffects.Get()) effects->Apply(data, day);
    engine.Trace().Emit("level", {{"number", data.SelectedLevel}});
    if (CameraFadeX* fade = CameraFadeX::Instance()) fade->Out(1.0f, true);
}
