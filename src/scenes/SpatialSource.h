#pragma once

class AudioSource;
class SceneObject;

/// An audio source that sounds from its object in the world and waits to be played.
class SpatialSource {
public:
    /// Adds it to `object`: full volume up to `minDistance`, falling off logarithmically to `maxDistance`
    /// (units); `blend` of it 3D, the rest heard everywhere alike.
    static AudioSource& Add(SceneObject& object, float minDistance, float maxDistance, float blend = 1.0f);
};
