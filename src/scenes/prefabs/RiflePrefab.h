#pragma once

class Camera;
class Scene;
class SceneObject;
class Transform;
struct DesertWorld;

namespace Tessk::FirstPerson {
class FirstPersonController;
}

/// The rifle in the player's hands, under `holder` at the lower right of the view, inactive until
/// equipped: its SniperController (five shots, the scope values of every level and of level 7), sounds,
/// recoil shake, muzzle flash and smoke, and its visible bullet, a tracer on the ignore-raycast layer. The
/// model is on the held-item layer, which the scope's view leaves out.
SceneObject& BuildHeldRifle(Scene& scene, Transform& holder, Camera& camera,
                            Tessk::FirstPerson::FirstPersonController& player);

/// The lying rifle "Story/PickupSniper" on the interaction layer, standing in every level (it decides for
/// itself where it lies): its default spot on the camp's rifle crate, and level 3's hiding spots in the
/// corners of the towers' platforms ("Story/RifleSpots" holds them all).
SceneObject& BuildPickupSniper(Scene& scene, const DesertWorld& world);
