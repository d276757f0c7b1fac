#pragma once

#include "core/utils/SingletonX.h"
#include "platform/scene/Ref.h"

class Camera;
class CameraFadeX;
class ItemHolder;
class LevelSession;
class LevelsManager;
class SceneObject;
class TimelineDirector;

/// The gameplay start's stage: the player's references, the skip button and the cut-scene camera. At its
/// start the level session starts the level on it (the opening cut-scene, skippable, or play at once).
/// Lives with its scene.
class GamePlayHandler : public Ombrel::Utils::SingletonX<GamePlayHandler> {
public:
    /// Held; no code uses it.
    Ref<SceneObject> TimeHandler;
    /// The player (controller, camera, item holder).
    Ref<SceneObject> Player;
    /// The on-screen button that skips the opening cut-scene; its press calls SkipTimeLine.
    Ref<SceneObject> SkipButton;
    /// Held; no code uses it.
    Ref<Camera> PlayerCam;
    /// The camera that films the opening cut-scenes.
    Ref<Camera> TimelineCam;
    /// The player's held items.
    Ref<ItemHolder> itemHolder;
    /// Held; no code uses it.
    Ref<TimelineDirector> EndingScene;
    /// The level records and the level set-up; authored.
    Ref<LevelsManager> levels;
    /// The screen fade the level start goes through; handed in when the scene is built.
    Ref<CameraFadeX> fade;

    /// Ends the cut-scene at once and starts play.
    void SkipTimeLine();

    void Awake() override;
    /// After the level set-up (LevelsManager), which picks the level and decides the rifle and the time of
    /// day: the level session starts the level.
    void Start() override;

private:
    LevelSession& Session() const;
};
