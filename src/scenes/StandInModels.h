#pragma once

class Scene;
class SceneObject;
class Transform;

/// Plain models for the rifle and the birds until their detailed ones exist. Each is built under `parent`
/// (nullptr: a scene root) at the parent's origin, facing +Z.
namespace StandInModels {
/// "RifleModel": stock, body, barrel and scope under "Pose", and "Muzzle" at the barrel's end. Casts no
/// shadows.
SceneObject& Rifle(Scene& scene, Transform* parent);
/// "Bird", 1.2 units across the wings, with a ClipPlayer holding "Flap" (the default) and "Soar".
SceneObject& Bird(Scene& scene, Transform* parent);
/// "DeadBird": the bird with its wings folded, lying on its side.
SceneObject& DeadBird(Scene& scene, Transform* parent);
} // namespace StandInModels
