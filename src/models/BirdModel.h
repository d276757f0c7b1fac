#pragma once

class Scene;
class SceneObject;
class Transform;

/// A flying bird, 1.2 units across the wings so it reads high in the sky, facing +Z. Parts under the
/// "Frame" joint: "Body", "Head" with "Beak", "Tail", and the wings "WingL" and "WingR" (joints at the
/// shoulders) with their outer halves "TipL" and "TipR".
///
/// The root's ClipPlayer holds "Flap" (looping wing beats, the default) and "Soar" (wings held out,
/// banking gently), the clip names the bird flight code asks for.
class BirdModel {
public:
    /// Builds "Bird" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
