#pragma once

#include "core/utils/SingletonX.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

class Camera;
class ItemHolder;
class SceneObject;
class TimelineDirector;

/// The gameplay start: the level's opening cut-scene (skippable) or an immediate start, then the fade
/// from black, the player placed and active and the touch controls on. Holds the player's references.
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

    /// Ends the cut-scene at once and starts play.
    void SkipTimeLine();
    /// Plays the current level's cut-scene, fades to black over its last half second, then starts play.
    Routine StartCutCam();

    void Awake() override;
    /// After the level set-up (LevelsManager), which picks the level and decides the rifle and the time of day.
    void Start() override;

    /// Seconds of the fade to black at the end of a cut-scene, and of the fade from black at the start.
    static constexpr float kCutFadeSeconds = 0.5f;
    static constexpr float kStartFadeSeconds = 1.0f;

private:
    void StartGamePlay();
    void SetTimelineCamActive(bool active);
    void SetMobileControls(bool enabled);
};
