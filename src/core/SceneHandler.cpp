/*
 * Requests scene loads by name, tracing each request first, and draws the frame counter over the
 * running scene. The instance keeps the navigation flags that the trace reports.
 */
#include "core/SceneHandler.h"

#include "platform/ui/ImmediateGui.h"

SceneHandler::SceneHandler()
    : GData(&Engine::Current().Assets().Get<GameData>()), SData(&Engine::Current().Assets().Get<ServerData>()) {}

void SceneHandler::Awake() {
    CreateInstance(true);
    // The strip is sized once, from the screen at this moment: 1080 lines give 2160 / 100 = 21
    // pixels.
    if (!InstanceAlreadyExists()) fpsCounter.Init(Engine::Current().ScreenWidth(), Engine::Current().ScreenHeight());
}

void SceneHandler::ChangeScene(AllScenes scene, int level) {
    TraceRoute(scene, level);
    Engine::Current().Scenes().LoadScene(SceneName(scene));
}

void SceneHandler::TraceRoute(AllScenes scene, int level) const {
    Engine::Current().Trace().Emit("route", {{"to", SceneName(scene)},
                                             {"FromGamePlay", FromGamePlay},
                                             {"SecondLoading", SecondLoading},
                                             {"SelectedLevel", level}});
}

void SceneHandler::OnGui(ImmediateGui& gui) {
    GameTime& time = Engine::Current().Time();
    // A time scale of 0 hides the counter while the game is frozen.
    if (!fpsCounter.showFPS || time.TimeScale() == 0.0f) return;
    gui.Label(fpsCounter.rect, FPSCounterX::Label(time.SmoothDeltaTime()), fpsCounter.guiStyle);
}

void SceneHandler::OnApplicationFocus(bool hasFocus) {
    // Stores the running version, so IsNewVersion is false from then on.
    if (!hasFocus) ServerData::SetIsNewVersion(false);
}
