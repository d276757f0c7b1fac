#pragma once

#include "core/utils/SingletonX.h"
#include "platform/scene/Ref.h"

class Button;
class SceneObject;

/// The gameplay HUD's manager. Lives with its scene.
class UIManager : public Ombrel::Utils::SingletonX<UIManager> {
public:
    /// The hint button; scene-authored.
    Ref<Button> hintButton;
    /// Marker object shown while a hint is available; scene-authored.
    Ref<SceneObject> hintAvailable;
    /// The on-screen interact button (it reports the F key); scene-authored.
    Ref<SceneObject> interactButton;

    /// True: the hint button is pressable and the availability marker shows; false: neither.
    /// A missing button or marker is skipped.
    void HintIsInteractable(bool interactable);
    /// Shows or hides the interact button; nothing without one.
    void ActiveInteractButton(bool active);

    void Awake() override;
};
