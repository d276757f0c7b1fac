#pragma once

#include "platform/math/Vector3.h"

class Scene;
class SceneObject;

/// Capsule size and eye height of the player, scene units.
constexpr float kPlayerHeight = 1.8f;
constexpr float kPlayerRadius = 0.4f;
/// Eye height above the feet.
constexpr float kPlayerEyeHeight = 1.6f;

/// Builds the player in `scene`: the object "Player" (tag "Player") standing with its feet at
/// `feetPosition`, facing `yawDegrees` about +Y, with its capsule, first-person controller and mouse
/// look, stamina (its bar is the HUD's), footsteps by the ground materials of GroundMaterials, crosshair,
/// camera shake and the child camera ("CameraHolder" / "PlayerCamera") with the audio listener. Under the
/// camera, the swaying "WeaponHolder" holds the item models: the rifle (RiflePrefab) and the dead bird.
/// Returns the player's object.
SceneObject& BuildPlayer(Scene& scene, const Vector3& feetPosition = Vector3::Zero, float yawDegrees = 0.0f);
