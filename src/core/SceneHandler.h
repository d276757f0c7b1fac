#pragma once

#include "core/AllScenes.h"
#include "core/FPSCounterX.h"
#include "core/GameData.h"
#include "core/ServerData.h"
#include "core/utils/SingletonX.h"

/// Switches between the five scenes, carries the navigation flags across loads, draws the
/// optional frame counter and records the running version when the application loses focus.
class SceneHandler : public Ombrel::Utils::SingletonX<SceneHandler> {
public:
    GameData* GData;
    ServerData* SData;
    bool FromGamePlay = false;
    bool SecondLoading = false;
    FPSCounterX fpsCounter;

    SceneHandler();

    /// Replaces the loaded scene by `scene` at the engine's next load point; `level` is the level session's
    /// selected level, which the route trace names.
    void ChangeScene(AllScenes scene, int level);
    /// Writes a "route" trace event: the scene asked for, with the two flags and the selected `level`.
    void TraceRoute(AllScenes scene, int level) const;

    void Awake() override;
    void OnGui(ImmediateGui& gui) override;
    void OnApplicationFocus(bool hasFocus) override;
};
