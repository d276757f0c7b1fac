/*
 * Casts a ray from the camera each late frame and turns what it hits into a selection. RayCasting
 * compares the hit with the kept selection, sends the enter, exit and interact calls to the
 * object, and keeps the HUD's prompt in step. `isRaycasting` decides whether the crosshair is
 * drawn, and DeSelection undoes a selection.
 */
#include "player/CrosshairGUI.h"

#include "core/input/ActionInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ImmediateGui.h"
#include "player/InteractPrompt.h"

namespace {
void ShowInteractButton(bool show) {
    if (InteractPrompt* prompt = InteractPrompt::Current()) prompt->ActiveInteractButton(show);
}

void NameInteraction(const Interaction& selected) {
    if (InteractPrompt* prompt = InteractPrompt::Current()) prompt->NameInteraction(selected.PromptText());
}
} // namespace

void CrosshairGUI::Awake() {
    if (!s_instance) s_instance = this;
    Engine& engine = GetObject().GetScene().GetEngine();
    int w = default_CrossHair ? default_CrossHair->Width() : 0;
    int h = default_CrossHair ? default_CrossHair->Height() : 0;
    // Centres the texture at its own size: on a 1920-wide screen a 64-wide crosshair starts at x =
    // 928. Without a texture the rectangle is empty.
    m_crosshairRect = Rect((engine.ScreenWidth() - w) / 2, (engine.ScreenHeight() - h) / 2, w, h);
    useRaycasting = true;
}

void CrosshairGUI::LateUpdate() {
    if (useRaycasting) RayCasting();
}

void CrosshairGUI::RayCasting() {
    Camera* cam = playerCam.Get();
    if (!cam) return;
    Engine& engine = GetObject().GetScene().GetEngine();
    Ray ray = cam->ViewportPointToRay(centerPoint);
    std::optional<RaycastHit> hit =
        engine.Subsystems().Get<PhysicsWorld>().Raycast(ray.origin, ray.direction, RayLength, interactionLayer);
    if (!hit || !hit->collider) {
        DeSelection();
        return;
    }
    Interaction* found = hit->collider->GetComponent<Interaction>();
    // A spent interactable offers nothing: its prompt goes.
    if (found && !found->CanInteract) {
        DeSelection();
        return;
    }
    if (!found && prevInteractable) {
        ShowInteractButton(false);
        prevInteractable->OnRaycastExit();
        prevInteractable.Reset();
        return;
    }
    prevInteractable = found;
    if (!found) {
        isRaycasting = false;
        return;
    }
    // The prompt names what this object does, and follows it (the stairs say up or down).
    NameInteraction(*found);
    // While the flag stays set this is skipped, so the button is not shown again every frame; the
    // name above is refreshed each time.
    if (!isRaycasting) {
        ShowInteractButton(true);
        found->OnRaycastEnter();
        isRaycasting = true;
    }
    // Comes after the enter step, so when both fall in one frame OnRaycastEnter runs before
    // OnInteract.
    if (ActionInput::Of(engine).Down(GameAction::Interact)) found->OnInteract();
}

// The flag is cleared even with nothing selected, which brings the crosshair back. The exit call
// goes through the reference, so the reference is reset last.
void CrosshairGUI::DeSelection() {
    isRaycasting = false;
    if (!prevInteractable) return;
    ShowInteractButton(false);
    prevInteractable->OnRaycastExit();
    prevInteractable.Reset();
}

void CrosshairGUI::OnGui(ImmediateGui& gui) {
    if (useRaycasting && !isRaycasting && default_CrossHair)
        gui.DrawTexture(m_crosshairRect, default_CrossHair->Name(), Color(1, 1, 1, 1));
}
