#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class PanelTween;

/// Plays a panel's open or close animation once when the scene starts: at the end of the first frame it
/// toggles `panelTweenStart` (opens it when closed, closes it when open).
class TweenAutoStart final : public Behaviour {
public:
    Ref<PanelTween> panelTweenStart;

    void Start() override;

private:
    Routine ToggleAfterFirstFrame();
};
