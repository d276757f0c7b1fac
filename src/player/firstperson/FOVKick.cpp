/*
 * Moves the field of view between its resting value and the full kick, one curve sample per frame.
 * The owner runs one routine at a time, since both write the same camera.
 */
#include "player/firstperson/FOVKick.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

#include <cmath>

namespace Tessk::Utility {

void FOVKick::CheckStatus(::Camera* camera) const {
    if (!camera) throw std::invalid_argument("FOVKick camera is null, please supply the camera to the constructor");
    if (!IncreaseCurve)
        throw std::invalid_argument(
            "FOVKick Increase curve is null, please define the curve for the field of view kicks");
}

void FOVKick::Setup(::Camera* camera) {
    CheckStatus(camera);
    Camera = camera;
    // Call at the resting view: FOVKickDown returns to the value read here.
    originalFov = camera->FieldOfView();
}

// Resting at 60 with an increase of 3, a view of 61.5 gives 0.5, which the routines take as their
// starting time.
float FOVKick::CurrentKick() const {
    return FOVIncrease != 0.0f ? std::fabs((Camera->FieldOfView() - originalFov) / FOVIncrease) : 0.0f;
}

Routine FOVKick::FOVKickUp() {
    if (!Camera || !IncreaseCurve) co_return;
    float t = CurrentKick();
    while (t < TimeToIncrease) {
        if (!Camera) co_return;
        Camera->SetFieldOfView(originalFov + IncreaseCurve->Evaluate(t / TimeToIncrease) * FOVIncrease);
        t += Engine::Current().Time().DeltaTime();
        co_await Wait::EndOfFrame();
    }
}

Routine FOVKick::FOVKickDown() {
    if (!Camera || !IncreaseCurve) co_return;
    float t = CurrentKick();
    while (t > 0.0f) {
        // Checked after each wait, as the camera may have gone meanwhile.
        if (!Camera) co_return;
        Camera->SetFieldOfView(originalFov + IncreaseCurve->Evaluate(t / TimeToDecrease) * FOVIncrease);
        t -= Engine::Current().Time().DeltaTime();
        co_await Wait::EndOfFrame();
    }
    // The loop ends without sampling time 0, so the resting value is set exactly.
    if (Camera) Camera->SetFieldOfView(originalFov);
}

} // namespace Tessk::Utility
