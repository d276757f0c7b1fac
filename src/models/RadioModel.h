#pragma once

class Scene;
class SceneObject;
class Transform;

/// A table-top valve radio, 0.52 units wide, standing on its origin with its face to +Z: a brown
/// "Case" with a rounded top, a cloth "SpeakerGrille" behind slats, the tuning "Dial" (a knob) under
/// a small amber window that glows ("DialLight", emissive), a volume knob, a carrying handle and a
/// telescopic "Antenna". No animation.
class RadioModel {
public:
    /// Builds "RadioModel" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
