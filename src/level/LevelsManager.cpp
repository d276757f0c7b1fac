/*
 * Applies the selected level's table row to the gameplay scene and places the player. Awake picks
 * the level record, Start sets sound, post effects, rifle and light, and SetPlayerPos later moves
 * and activates the player, which leads on to the subtitles, the effect and the wind. The authored
 * record supplies scene objects such as the props and the spawn point, while the table row,
 * reached through the level session, supplies the settings.
 */
#include "level/LevelsManager.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "level/EnvironmentHandler.h"
#include "level/GamePlayHandler.h"
#include "level/GameplayPostEffects.h"
#include "level/HudRequests.h"
#include "level/LevelData.h"
#include "level/LevelSession.h"
#include "level/LevelTable.h"
#include "level/SubtitleManager.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/ItemHolder.h"
#include "player/firstperson/FirstPersonController.h"

#include <string>

namespace {
// Null when there is no record or no director, so callers need just one test for a level without a
// cut-scene.
SceneObject* CutSceneObject(const LevelData* level) {
    if (!level) return nullptr;
    TimelineDirector* director = level->startingCutCam.Get();
    return director ? &director->GetObject() : nullptr;
}
} // namespace

LevelsManager::LevelsManager() : GData(&Engine::Current().Assets().Get<GameData>()) {}

void LevelsManager::Awake() {
    CreateInstance(false);
    if (InstanceAlreadyExists()) return;
    // Levels count from 1 and records from 0, so level 4 reads index 3. The range test also covers
    // level 0, whose index is -1.
    const int index = Session().Level() - 1;
    if (index >= 0 && index < static_cast<int>(Gamelevels.size())) {
        CurrentLevelData = Gamelevels[static_cast<size_t>(index)];
    } else {
        Log::Warning("Levels: no level record for level " + std::to_string(Session().Level()));
    }
}

void LevelsManager::Start() {
    // Goes first, since EquipSniper may turn the rifle controls back on; running it later would
    // hide them in a rifle level.
    ResetAll();
    SetLevelSettings();
    EquipSniper();
    if (EnvironmentHandler* looks = environment.Get()) looks->Apply(Session().Row().day);
}

void LevelsManager::ResetAll() {
    if (ParticleSystem* wind = windFX.Get()) wind->GetObject().SetActive(false);
    if (HudRequests* hud = HudRequests::Current()) hud->ActiveSniperControls(false);
}

void LevelsManager::SetLevelSettings() {
    const LevelTable::Row& level = Session().Row();
    AudioClipSources* clips = story.clips.Get();
    if (AudioManager* audio = story.audio.Get(); audio && clips)
        audio->PlayMusic(clips->*level.ambience.clip, level.ambience.volume, true);
    if (GameplayPostEffects* effects = PostEffects.Get()) effects->Apply(*GData, level.day);
    if (Tessk::FirstPerson::FirstPersonController* controller = firstPerson.Get()) controller->SetSensitivity(1.0f);
}

void LevelsManager::EquipSniper() {
    HudRequests* hud = HudRequests::Current();
    GamePlayHandler* handler = story.gameplay.Get();
    ItemHolder* holder = handler ? handler->itemHolder.Get() : nullptr;
    if (Session().Row().rifle) {
        if (hud) hud->ActiveSniperControls(true);
        if (holder) holder->Equip(Items::Sniper);
    } else {
        if (holder) holder->DisableItems();
        if (hud) hud->ActiveSniperControls(false);
    }
}

void LevelsManager::SetPlayerPos(SceneObject& player) {
    if (LevelData* level = CurrentLevelData.Get()) {
        if (SceneObject* spawn = level->SpawnPoint.Get()) {
            Transform& to = player.GetTransform();
            to.SetPosition(spawn->GetTransform().Position());
            to.SetRotation(spawn->GetTransform().Rotation());
            // The character body starts at the spawn point this very frame.
            Engine::Current().Subsystems().Get<PhysicsWorld>().SyncTransforms();
        }
    }
    // Runs even without a record or spawn point; the player then appears where it already stands.
    player.SetActive(true);
    OnPlayerActivate();
}

void LevelsManager::OnPlayerActivate() {
    SubtitleManager* lines = story.lines.Get();
    // Without the subtitle manager the effect and the wind are skipped too, not just the lines.
    if (!lines) return;
    const LevelTable::Row& level = Session().Row();
    // Level 1 shows Thirsty for 3 s after a 1 s delay as a new sequence, then passes NeedWater for
    // 2 s without starting another one.
    for (const LevelTable::Line& line : level.lines)
        if (line.text) lines->Show(line.text(), line.duration, line.delay, line.newSequence);
    if (level.afterLines.clip)
        if (AudioManager* audio = story.audio.Get())
            if (AudioClipSources* clips = story.clips.Get())
                audio->PlaySfx(clips->*level.afterLines.clip, true, level.afterLines.volume);
    if (level.wind) BlowWind();
}

void LevelsManager::BlowWind() {
    ParticleSystem* wind = windFX.Get();
    if (!wind) return;
    GamePlayHandler* handler = story.gameplay.Get();
    if (SceneObject* player = handler ? handler->Player.Get() : nullptr) {
        Transform& t = wind->GetTransform();
        // Parented first and zeroed after, so the local pose is relative to the player and the
        // effect moves along with it. Without a player it plays where it stands.
        t.SetParent(&player->GetTransform(), false);
        t.SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        t.SetLocalRotation(Quaternion::Identity);
    }
    // ResetAll switched the object off, so it has to be active again before Play.
    wind->GetObject().SetActive(true);
    wind->Play();
}

void LevelsManager::ActiveProps() {
    if (LevelData* level = CurrentLevelData.Get())
        if (SceneObject* props = level->Props.Get()) props->SetActive(true);
}

void LevelsManager::SetActiveTimelineObj(bool setActive) {
    if (SceneObject* cut = CutSceneObject(CurrentLevelData.Get())) cut->SetActive(setActive);
}

void LevelsManager::DisableProps() {
    // Covers every record, unlike ActiveProps and SetActiveTimelineObj, which touch only the
    // current level's.
    for (const Ref<LevelData>& level : Gamelevels)
        if (level && level->Props) level->Props->SetActive(false);
    for (const Ref<LevelData>& level : Gamelevels)
        if (SceneObject* cut = CutSceneObject(level.Get())) cut->SetActive(false);
}

bool LevelsManager::NewLevelUnlocked() const {
    return Session().NewLevelUnlocked();
}

bool LevelsManager::IsLastLevel() const {
    return Session().IsLastLevel();
}

LevelSession& LevelsManager::Session() const {
    return LevelSession::Of(GetObject().GetScene().GetEngine());
}
