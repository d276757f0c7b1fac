#pragma once

#include "core/utils/SingletonX.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <functional>

class Image;

/// Fades a full-screen image in (to the fade colour) and out (back to the scene) in scaled game time.
/// One fade at a time: a new fade ends the running one, whose callback then never runs. Lives with its
/// scene; story objects get it with their services when the scene is built.
class CameraFadeX : public Ombrel::Utils::SingletonX<CameraFadeX> {
public:
    using Callback = std::function<void()>;

    /// Maps fade progress (0..1) to the blend from start to end opacity.
    AnimationCurve fadeAnim = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    /// Colour of the image; its alpha is not used.
    Color fadeColor = Color::Black;
    /// The full-screen image, on an object of its own (it is switched on and off).
    Ref<Image> fadeImage;

    /// Transparent to opaque over `duration` seconds; then the image object stays active unless
    /// `disableImage`, and `onComplete` runs. A duration of 0 completes on the next frame.
    void In(float duration, bool disableImage, Callback onComplete = {});
    /// Opaque to transparent, as In.
    void Out(float duration, bool disableImage, Callback onComplete = {});
    /// In, `interval` seconds held, Out; then the image as `disableImage` says, then `onComplete`.
    void InOut(float duration, bool disableImage, float interval, Callback onComplete = {});

    /// Progress of the running (or last) fade: 0 to 1 and a little beyond.
    float Timer() const { return m_timer; }

    void Awake() override;

private:
    Routine FadeRoutine(bool fadeIn, bool disableImage, float duration, Callback onComplete);
    Routine CombinedFadeRoutine(float duration, bool disableImage, float interval, Callback onComplete);
    void SetImageActive(bool active);

    float m_timer = 0.0f;
};
