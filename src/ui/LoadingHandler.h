#pragma once

#include "core/AllScenes.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

#include <string>

class SceneObject;
class Slider;
class Text;

/// The loading screen: loads level selection, or gameplay once a level is chosen (SecondLoading), in the
/// background while a bar fills over `loadDuration` seconds of unscaled time, then lets the loaded scene
/// replace it. Shows the pulsing cross-promotion button unless an update is pending, and asks for the
/// screen's adverts.
class LoadingHandler : public Behaviour {
public:
    float loadDuration = 5.0f;
    Ref<Slider> loadingSlider;
    Ref<Text> progressText;
    /// Holder of the cross-promotion button (its first child).
    Ref<SceneObject> CrossPromo;
    std::string PromoURL;

    void Start() override;

    /// "37%" for 0.376: the whole percent, never above 100.
    static std::string ProgressLabel(float progress);
    /// Seconds of unscaled time before the background load starts.
    static constexpr float kStartDelay = 0.5f;
    /// Share of gameplay loads that ask for an interstitial (those drawing above 0.7).
    static constexpr float kGamePlayInterstitialAbove = 0.7f;

private:
    Routine StartUp();
    Routine Load(AllScenes destination);
    void SetUpCrossPromo();
    void ShowProgress(float progress);

    TweenHandle m_pulse;
};
