/*
 * Animates the opacity of a full-screen image with routines. In, Out and InOut each stop whatever
 * is running and start a new routine, so a single one owns m_timer and the image at a time.
 * FadeRoutine does the blending; CombinedFadeRoutine chains two of those around a pause. The
 * image's active state is settled before the callback runs.
 */
#include "level/CameraFadeX.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

#include <limits>

void CameraFadeX::Awake() {
    CreateInstance(false);
}

void CameraFadeX::In(float duration, bool disableImage, Callback onComplete) {
    StopAllRoutines();
    StartRoutine(FadeRoutine(true, disableImage, duration, std::move(onComplete)));
}

void CameraFadeX::Out(float duration, bool disableImage, Callback onComplete) {
    StopAllRoutines();
    StartRoutine(FadeRoutine(false, disableImage, duration, std::move(onComplete)));
}

void CameraFadeX::InOut(float duration, bool disableImage, float interval, Callback onComplete) {
    StopAllRoutines();
    StartRoutine(CombinedFadeRoutine(duration, disableImage, interval, std::move(onComplete)));
}

void CameraFadeX::SetImageActive(bool active) {
    if (Image* image = fadeImage.Get()) image->GetObject().SetActive(active);
}

Routine CameraFadeX::FadeRoutine(bool fadeIn, bool disableImage, float duration, Callback onComplete) {
    Engine& engine = GetObject().GetScene().GetEngine();
    engine.Trace().Emit("fade", {{"dir", fadeIn ? "in" : "out"}, {"duration", duration}});
    if (Image* image = fadeImage.Get(); image && !image->GetObject().ActiveSelf()) SetImageActive(true);
    m_timer = 0.0f;
    // Copied once, so a change to fadeColor during a fade shows only in the next one.
    const Color color = fadeColor;
    const float from = fadeIn ? 0.0f : 1.0f;
    const float to = fadeIn ? 1.0f : 0.0f;
    while (m_timer < 1.0f) {
        // No duration: the end at once (and no 0 / 0 when time stands still).
        m_timer = duration > 0.0f ? m_timer + engine.Time().DeltaTime() / duration
                                  : std::numeric_limits<float>::infinity();
        const float blend = Mathf::Clamp01(fadeAnim.Evaluate(m_timer));
        // Looked up again each frame, so if the image goes away the fade still runs its time and
        // calls back.
        if (Image* image = fadeImage.Get())
            image->SetColor({color.r, color.g, color.b, Mathf::Lerp(from, to, blend)});
        // Waiting after the colour is set leaves a frame between the final opacity and the
        // callback.
        co_await Wait::Frame();
    }
    SetImageActive(!disableImage);
    if (onComplete) onComplete();
}

Routine CameraFadeX::CombinedFadeRoutine(float duration, bool disableImage, float interval,
                                         Callback onComplete) {
    // Awaits the fade directly because In and Out would stop this routine too. Passing false keeps
    // the image active through the pause, and the caller's disableImage applies only at the end.
    co_await FadeRoutine(true, false, duration, {});
    co_await Wait::Seconds(interval);
    co_await FadeRoutine(false, false, duration, {});
    SetImageActive(!disableImage);
    if (onComplete) onComplete();
}
