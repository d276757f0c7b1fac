/*
 * Turns offset keys into animation curves over a model's rest pose. Wave and Cycle make tracks,
 * Add checks them against the model and notes the rest value of each channel they need, and Build
 * writes the clips. Build waits until all clips are added because a channel first keyed by a later
 * clip must also be held at rest in the earlier ones.
 */
#include "models/ClipSet.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationPose.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
bool IsEuler(AnimatedProperty p) {
    return p == AnimatedProperty::LocalEulerX || p == AnimatedProperty::LocalEulerY ||
           p == AnimatedProperty::LocalEulerZ;
}

float Slope(const ClipSet::Key& a, const ClipSet::Key& b) {
    // Keys at the same time count as level, which avoids dividing by zero.
    return b.time > a.time ? (b.offset - a.offset) / (b.time - a.time) : 0.0f;
}

// Catmull-Rom through the neighbours, flat at turning points and holds so no segment overshoots.
float Tangent(const ClipSet::Key& before, const ClipSet::Key& key, const ClipSet::Key& after) {
    const float in = Slope(before, key), out = Slope(key, after);
    if (in * out <= 0.0f) return 0.0f;
    const float slope = Slope(before, after);
    // Keeps a steep neighbour from bending the curve past a key. With keys 1 s apart and slopes of
    // 1 and 10, the average 5.5 is cut to 3.
    const float limit = 3.0f * std::min(std::fabs(in), std::fabs(out));
    return std::clamp(slope, -limit, limit);
}

AnimationCurve Curve(const std::vector<ClipSet::Key>& keys, float rest, float length, bool looping) {
    const size_t n = keys.size();
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < n; ++i) {
        // End keys stay flat, which eases a non-looping clip in and out.
        float slope = 0.0f;
        if (i > 0 && i + 1 < n) slope = Tangent(keys[i - 1], keys[i], keys[i + 1]);
        frames.emplace_back(keys[i].time, rest + keys[i].offset, slope, slope);
    }
    // A loop that is keyed at both ends leaves its end at the slope it starts with.
    if (looping && n >= 3 && keys.front().time <= 0.0f && keys.back().time >= length) {
        // The key before the end stands in for the one before the start, shifted back a loop.
        const ClipSet::Key before{keys[n - 2].time - length, keys[n - 2].offset};
        const float seam = Tangent(before, keys[0], keys[1]);
        frames.front().inTangent = frames.front().outTangent = seam;
        frames.back().inTangent = frames.back().outTangent = seam;
    }
    return AnimationCurve(std::move(frames));
}
} // namespace

ClipSet::Track ClipSet::Wave(const std::string& path, AnimatedProperty property, float length,
                             float amplitude, float phase, float center, int cycles) {
    constexpr int kKeysPerWave = 8;
    // A cycle count below 1 is taken as 1. The loop below includes the end, so a single wave has 9
    // keys, the last closing on the first.
    const int count = kKeysPerWave * (cycles > 0 ? cycles : 1);
    Track track{path, property, {}};
    for (int i = 0; i <= count; ++i) {
        const float u = float(i) / float(count);
        // For a 0.5 s wave of amplitude 38 about 5 with no phase, key 2 falls at 0.125 s and holds
        // 43.
        const float angle = 2.0f * Mathf::kPi * (u * float(count / kKeysPerWave) + phase);
        track.keys.push_back({u * length, center + amplitude * std::sin(angle)});
    }
    return track;
}

ClipSet::Track ClipSet::Cycle(const std::string& path, AnimatedProperty property, float length,
                              const std::vector<float>& offsets, float phase) {
    Track track{path, property, {}};
    // Too few offsets to make a cycle; the empty track is then reported and dropped by Add.
    if (offsets.size() < 2) return track;
    const size_t n = offsets.size() - 1;
    // The phase is rounded to a whole key and must not be negative. Five offsets give n = 4, so
    // phase 0.5 starts at offset 2, and the final key wraps to offset 2 as well. The last offset
    // given is never read, as the first stands in for it.
    const size_t shift = size_t(phase * float(n) + 0.5f);
    for (size_t i = 0; i <= n; ++i)
        track.keys.push_back({float(i) / float(n) * length, offsets[(i + shift) % n]});
    return track;
}

AnimationEvent ClipSet::Call(float time, std::string functionName) {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(functionName);
    return event;
}

// Only a reference is kept, so the root must outlive every Add; Build no longer needs it.
ClipSet::ClipSet(const Transform& root) : m_root(root) {}

void ClipSet::Add(const std::string& name, float length, bool looping, std::vector<Track> tracks,
                  std::vector<AnimationEvent> events) {
    std::vector<Track> kept;
    for (Track& track : tracks) {
        // Only the bad track is dropped; the clip is still made with whatever remains.
        if (track.keys.empty() || !AnimationPose::Resolve(m_root, track.path)) {
            Log::Warning("Scenes: clip '" + name + "' keys '" + track.path + "', which the model lacks");
            continue;
        }
        // A part turned on one axis gets all three, so its built tilt is written too: the bird's
        // tail keys only Y, yet keeps its -8 degree pitch.
        if (IsEuler(track.property)) {
            for (AnimatedProperty axis : {AnimatedProperty::LocalEulerX, AnimatedProperty::LocalEulerY,
                                          AnimatedProperty::LocalEulerZ})
                AddChannel(track.path, axis);
        } else {
            AddChannel(track.path, track.property);
        }
        kept.push_back(std::move(track));
    }
    m_recipes.push_back({name, length, looping, std::move(kept), std::move(events)});
}

void ClipSet::AddChannel(const std::string& path, AnimatedProperty property) {
    // The first reading stands, so clips sharing a channel share one rest value.
    for (const Channel& c : m_channels)
        if (c.path == path && c.property == property) return;
    // Resolve is not checked here because Add has already found the path.
    m_channels.push_back(
        {path, property, AnimationPose::Read(*AnimationPose::Resolve(m_root, path), property)});
}

std::vector<std::shared_ptr<AnimationClip>> ClipSet::Build() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const Recipe& recipe : m_recipes) {
        auto clip = std::make_shared<AnimationClip>(recipe.name, recipe.length, recipe.looping);
        // Rest curves go in first, so that the tracks below take their place where this clip moves
        // something.
        for (const Channel& c : m_channels)
            clip->SetCurve(c.path, c.property, AnimationCurve::Constant(0.0f, recipe.length, c.rest));
        for (const Track& track : recipe.tracks) {
            float rest = 0.0f;
            for (const Channel& c : m_channels)
                if (c.path == track.path && c.property == track.property) rest = c.rest;
            // Add registered a channel for each kept track, so the search above finds its rest
            // value.
            clip->SetCurve(track.path, track.property, Curve(track.keys, rest, recipe.length, recipe.looping));
        }
        for (const AnimationEvent& e : recipe.events)
            clip->AddEvent(e);
        clips.push_back(std::move(clip));
    }
    return clips;
}
