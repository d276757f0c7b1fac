#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Tags.h"
#include "player/Interaction.h"

#include <memory>

class Camera;
class Texture;

/// The player's interaction ray and crosshair: every late frame a ray from the view's centre selects the
/// interactable within reach, offers the interact button and a prompt naming the action instead of the
/// crosshair, and the interact action triggers it in the frame it goes down. A spent object (CanInteract
/// false) is dropped, so its prompt goes.
class CrosshairGUI : public Behaviour {
public:
    bool useRaycasting = true;
    Ref<Camera> playerCam;
    /// The reach, the same for every object: from the eye to the object's near face, units (metres).
    float RayLength = 3.0f;
    unsigned interactionLayer = Layers::kDefaultRaycastMask;
    std::shared_ptr<Texture> default_CrossHair;

    /// The crosshair in use: the first live one.
    static CrosshairGUI* Instance() { return s_instance.Get(); }

    /// Drops the selection: hides the interact button and tells the selected object.
    void DeSelection();

    void Awake() override;
    void LateUpdate() override;
    void OnGui(ImmediateGui& gui) override;

    // For tests and the HUD.
    bool IsRaycasting() const { return isRaycasting; }
    Interaction* Selected() const { return prevInteractable.Get(); }
    const Rect& CrosshairRect() const { return m_crosshairRect; }

private:
    void RayCasting();

    static inline Ref<CrosshairGUI> s_instance;
    Ref<Interaction> prevInteractable;
    bool isRaycasting = false;
    Rect m_crosshairRect;
    Vector3 centerPoint = Vector3(0.5f, 0.5f, 0.0f);
};
