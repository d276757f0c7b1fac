#pragma once

class Scene;
class SceneObject;
class Transform;

/// A shot bird, the size of BirdModel's: lying on its left side, wings folded along the body, head
/// drooping, feet curled. Its origin is the body's centre and its length runs along Z, so it can be
/// held in the hand or hung along a spit bar. Parts: "Carcass" (the rolled body), "Head", "WingL",
/// "WingR", "Tail", "Legs". No animation.
class DeadBirdModel {
public:
    /// Builds "DeadBird" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
