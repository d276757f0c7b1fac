/*
 * Start only launches the routine; the panel is looked up after the wait, so one that is unset or
 * gone by then ends in a warning instead of a toggle.
 */
#include "ui/TweenAutoStart.h"

#include "platform/log/Log.h"
#include "platform/routine/Wait.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PanelTween.h"

void TweenAutoStart::Start() { StartRoutine(ToggleAfterFirstFrame()); }

Routine TweenAutoStart::ToggleAfterFirstFrame() {
    co_await Wait::EndOfFrame();
    if (PanelTween* panel = panelTweenStart.Get()) panel->Toggle();
    else Log::Warning("UI: TweenAutoStart on '" + GetObject().Name() + "' has no panel to toggle");
}
