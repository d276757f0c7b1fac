#pragma once

class SceneObject;

/// Keeps the player's look in step with rotations set from outside the controller (scripts aiming,
/// teleports, the stairs), so mouse look continues from the new direction.
namespace PlayerLook {
void Resync(SceneObject& player);
/// Levels the camera (no pitch, looking along the body's facing), then resyncs.
void LookAhead(SceneObject& player);
} // namespace PlayerLook
