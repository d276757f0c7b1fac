/*
 * Carries the player between the two ends of a staircase behind a fade. An interaction picks the
 * end the player is not at, locks this staircase and switches the crosshair's raycasting off; the
 * fade then calls back to do the move, which undoes both and fades out again. Without a fade the
 * move happens at once.
 */
#include "level/WalkStairs.h"

#include "level/CameraFadeX.h"
#include "level/GamePlayHandler.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/CrosshairGUI.h"
#include "player/PlayerLook.h"

void WalkStairs::Start() {
    isUpStairs = false;
}

void WalkStairs::OnInteract() {
    if (WalkingUpStairs) return;
    isUpStairs = !PlayerIsUp();
    WalkingUpStairs = true;
    SetRaycasting(false);
    // The fade calls back later, so the callback holds a Ref and looks the staircase up again.
    Ref<WalkStairs> self = this;
    auto move = [self] {
        if (WalkStairs* stairs = self.Get()) stairs->MovePlayer();
    };
    if (CameraFadeX* fade = story.fade.Get()) {
        fade->In(kFadeInSeconds, false, move);
    } else {
        move();
    }
}

bool WalkStairs::PlayerIsUp() const {
    const SceneObject* top = topPos.Get();
    const SceneObject* bottom = bottomPos.Get();
    // With this fallback each interaction simply flips the shared state, so the prompt and the
    // move still alternate.
    if (!top || !bottom) return isUpStairs;
    GamePlayHandler* handler = story.gameplay.Get();
    const SceneObject* player = handler ? handler->Player.Get() : nullptr;
    if (!player) return isUpStairs;
    const Vector3 at = player->GetTransform().Position();
    return Vector3::Distance(at, top->GetTransform().Position()) <
           Vector3::Distance(at, bottom->GetTransform().Position());
}

void WalkStairs::MovePlayer() {
    // Unlocked before the target and player are checked, so a failed move still leaves the
    // staircase and crosshair usable.
    WalkingUpStairs = false;
    SetRaycasting(true);
    SceneObject* target = (isUpStairs ? topPos : bottomPos).Get();
    GamePlayHandler* handler = story.gameplay.Get();
    SceneObject* player = handler ? handler->Player.Get() : nullptr;
    if (target && player) {
        Transform& body = player->GetTransform();
        body.SetPosition(target->GetTransform().Position());
        body.SetRotation(target->GetTransform().Rotation());
        // Arrive looking ahead; mouse look carries on from there instead of turning back.
        PlayerLook::LookAhead(*player);
        GetObject().GetScene().GetEngine().Subsystems().Get<PhysicsWorld>().SyncTransforms();
    } else {
        Log::Warning("WalkStairs: '" + GetObject().Name() + "' has no " + (target ? "player" : "target") +
                     " to move");
    }
    if (CameraFadeX* fade = story.fade.Get()) fade->Out(kFadeOutSeconds, true);
}

void WalkStairs::SetRaycasting(bool on) {
    if (CrosshairGUI* crosshair = CrosshairGUI::Instance()) crosshair->useRaycasting = on;
}
