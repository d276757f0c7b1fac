/*
 * Runs the loading screen as two routines started from Start. StartUp sets up the promotion
 * button, picks the destination from SceneHandler's SecondLoading flag and makes the advert
 * requests, while Load fills the bar and holds the loaded scene back until the bar is full. The
 * flag has to be set before this screen opens, since it is read just once, at the end of the first
 * frame.
 */
#include "ui/LoadingHandler.h"

#include "core/SceneHandler.h"
#include "level/LevelSession.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ServiceCalls.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr Vector3 kPulseSmall{0.85f, 0.85f, 0.85f};
constexpr Vector3 kPulseFull{1.0f, 1.0f, 1.0f};
constexpr float kPulseSeconds = 1.0f;
} // namespace

std::string LoadingHandler::ProgressLabel(float progress) {
    // Rounds down, so 0.999 gives 99% and 100% appears only once progress has reached 1.
    const int percent = static_cast<int>(std::floor(std::clamp(progress, 0.0f, 1.0f) * 100.0f));
    return std::to_string(percent) + "%";
}

void LoadingHandler::Start() {
    StartRoutine(StartUp());
}

Routine LoadingHandler::StartUp() {
    co_await Wait::EndOfFrame();
    SetUpCrossPromo();
    SceneHandler* scenes = SceneHandler::Instance();
    if (scenes && scenes->SecondLoading) {
        StartRoutine(Load(AllScenes::GamePlay));
        // Only a draw above 0.7 asks for the advert, about three gameplay loads in ten; the level
        // selection branch asks on every load.
        if (Random::Value() > kGamePlayInterstitialAbove) ServiceCalls::ShowInterstitial();
    } else {
        StartRoutine(Load(AllScenes::LevelSelection));
        ServiceCalls::ShowInterstitial();
    }
    co_await Wait::Frame();
    co_await Wait::EndOfFrame();
    ServiceCalls::ShowBanner(false);
    ServiceCalls::ShowMrec(false);
}

Routine LoadingHandler::Load(AllScenes destination) {
    ShowProgress(0.0f);
    co_await Wait::SecondsRealtime(kStartDelay);
    Engine& engine = Engine::Current();
    if (SceneHandler* scenes = SceneHandler::Instance()) scenes->TraceRoute(destination, LevelSession::Of(engine).Level());
    std::shared_ptr<SceneLoadOperation> load = engine.Scenes().LoadSceneAsync(SceneName(destination));
    // Keeps the scene from taking over as soon as it is loaded; the line after the loop releases
    // it.
    load->allowSceneActivation = false;
    float progress = 0.0f;
    // The bar follows the clock alone, never the load's own progress.
    while (true) {
        // The floor avoids a division by zero: a duration of 0 counts as a millisecond, so the bar
        // fills almost at once.
        const float duration = std::max(loadDuration, 1e-3f);
        // With the default 5 seconds, a frame of 0.02 seconds adds 0.004, so the bar takes about
        // 250 such frames.
        progress = std::clamp(progress + engine.Time().UnscaledDeltaTime() / duration, 0.0f, 1.0f);
        ShowProgress(progress);
        engine.Subsystems().Get<Renderer>().Prepare();
        // Waiting before the test gives the full bar a frame of its own before the loop ends.
        co_await Wait::Frame();
        if (progress >= 1.0f) break;
    }
    ServiceCalls::HideBanner();
    ServiceCalls::HideMrec();
    load->allowSceneActivation = true;
}

void LoadingHandler::ShowProgress(float progress) {
    if (Slider* slider = loadingSlider.Get()) slider->SetValue(progress);
    if (Text* label = progressText.Get()) label->SetText(ProgressLabel(progress));
}

void LoadingHandler::SetUpCrossPromo() {
    SceneObject* holder = CrossPromo.Get();
    if (!holder) return;
    SceneHandler* scenes = SceneHandler::Instance();
    if (scenes && scenes->SData->UpdatePending) {
        holder->SetActive(false);
        return;
    }
    holder->SetActive(true);
    Transform* child = holder->GetTransform().GetChild(0);
    Button* button = child ? child->GetObject().GetComponent<Button>() : nullptr;
    if (!button) return;
    // The callback owns a copy of the address, so it doesn't reach back into this handler.
    std::string url = PromoURL;
    button->OnClick().Add([url] { ServiceCalls::OpenURL(url); });
    // From the small size, applied at once, to full size and back, for ever.
    Transform& pulsing = button->GetTransform();
    pulsing.SetLocalScale(kPulseSmall);
    m_pulse = Tweens::Scale(TweenSystem::Of(Engine::Current()).Tweens(), pulsing, kPulseFull, kPulseSeconds)
                  .SetLoops(-1, LoopType::Yoyo);
}
