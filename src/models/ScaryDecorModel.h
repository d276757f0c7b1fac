#pragma once

class Scene;
class SceneObject;
class Transform;

/// The hut's scary decor piece: a crude straw figure bound to a wooden "Post" with a cross-piece for
/// "Arms", a dark rag over its shoulders and a horned, skull-like head ("Skull"), about 2.3 units tall,
/// standing on its origin and facing +Z. No animation.
class ScaryDecorModel {
public:
    /// Builds "ScaryDecorModel" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
