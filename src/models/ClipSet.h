#pragma once

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationEvent.h"

#include <memory>
#include <string>
#include <vector>

class AnimationClip;
class Transform;

/// Authoring of one model's clips as motion over its rest pose: keys are offsets from the value each
/// part has when the set is made (the pose it was built in). Every clip of a set writes every channel
/// any of them keys, holding it at rest where that clip leaves it alone, and all three Euler angles of
/// any part turned, so whichever clip plays or fades in, parts it does not move stand at rest.
class ClipSet {
public:
    struct Key {
        float time;   ///< Seconds into the clip.
        float offset; ///< Added to the rest value (units, degrees, or scale factor steps).
    };
    struct Track {
        std::string path; ///< Below the model's root, as clips address it ("Hips/LegL").
        AnimatedProperty property;
        /// In time order. Interior keys get smooth tangents; a looping clip's ends share the slope
        /// across the seam, a non-looping clip eases in and out.
        std::vector<Key> keys;
    };

    /// A sine over a looping clip of `length` seconds: `cycles` whole waves of `amplitude` about
    /// `center`, starting `phase` (0..1 of a wave) in; eight keys a wave, so it loops seamlessly.
    static Track Wave(const std::string& path, AnimatedProperty property, float length, float amplitude,
                      float phase = 0.0f, float center = 0.0f, int cycles = 1);

    /// Evenly spaced keys over a looping clip of `length` seconds, the last offset repeating the first,
    /// read from `phase` (0..1) of the way in: a stride of a knee, with phase 0.5 for the other leg.
    static Track Cycle(const std::string& path, AnimatedProperty property, float length,
                       const std::vector<float>& offsets, float phase = 0.0f);

    /// An event calling `functionName` at `time` seconds into the clip.
    static AnimationEvent Call(float time, std::string functionName);

    /// Reads rest values below `root`, which the set's clips animate.
    explicit ClipSet(const Transform& root);

    /// A clip of `length` seconds. Tracks of a path that is not below the root, or with no keys, log a
    /// warning and are skipped.
    void Add(const std::string& name, float length, bool looping, std::vector<Track> tracks,
             std::vector<AnimationEvent> events = {});
    /// Makes the clips, in the order added.
    std::vector<std::shared_ptr<AnimationClip>> Build() const;

private:
    struct Recipe {
        std::string name;
        float length;
        bool looping;
        std::vector<Track> tracks;
        std::vector<AnimationEvent> events;
    };
    struct Channel {
        std::string path;
        AnimatedProperty property;
        float rest;
    };
    void AddChannel(const std::string& path, AnimatedProperty property);

    const Transform& m_root;
    std::vector<Recipe> m_recipes;
    std::vector<Channel> m_channels;
};
