/*
 * Keeps sampled values as a flat list of channels keyed by path and property, mixes two such
 * lists, and writes a list onto the transforms below a root. Blend looks channels up with TryGet
 * and fills a gap on one side through Resolve and Read; Apply groups channels by path and hands
 * each resolved target to WriteTarget. The code relies on the numeric order of AnimatedProperty: 0
 * to 2 are position x, y, z, 3 to 5 the Euler angles, 6 to 8 the scale.
 */
#include "platform/anim/AnimationPose.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace {
bool IsEuler(AnimatedProperty p) {
    return p == AnimatedProperty::LocalEulerX || p == AnimatedProperty::LocalEulerY ||
           p == AnimatedProperty::LocalEulerZ;
}

// Channels of one target gathered so a vector property is written once.
struct TargetWrite {
    // Null when the path resolved to nothing; the entry is kept so that later channels of that
    // path skip the lookup.
    Transform* target = nullptr;
    const std::string* path = nullptr;
    float values[kAnimatedPropertyCount] = {};
    bool present[kAnimatedPropertyCount] = {};
};

bool AnyOf(const bool* present, int first) {
    return present[first] || present[first + 1] || present[first + 2];
}

// Components without a channel keep the value passed in: with only y present as 5, (1, 2, 3)
// becomes (1, 5, 3).
Vector3 Merge(const float* values, const bool* present, int first, Vector3 current) {
    if (present[first]) current.x = values[first];
    if (present[first + 1]) current.y = values[first + 1];
    if (present[first + 2]) current.z = values[first + 2];
    return current;
}
} // namespace

void AnimationPose::Set(const std::string& path, AnimatedProperty property, float value) {
    for (Channel& c : m_channels)
        if (c.property == property && c.path == path) {
            c.value = value;
            return;
        }
    m_channels.push_back({path, property, value});
}

bool AnimationPose::TryGet(const std::string& path, AnimatedProperty property, float* value) const {
    for (const Channel& c : m_channels)
        if (c.property == property && c.path == path) {
            *value = c.value;
            return true;
        }
    return false;
}

Transform* AnimationPose::Resolve(const Transform& root, const std::string& path) {
    if (path.empty()) return const_cast<Transform*>(&root);
    return root.Find(path);
}

float AnimationPose::Read(const Transform& target, AnimatedProperty property) {
    int i = static_cast<int>(property);
    if (i < 3) {
        Vector3 p = target.LocalPosition();
        return i == 0 ? p.x : (i == 1 ? p.y : p.z);
    }
    if (i < 6) {
        Vector3 e = target.LocalEulerAngles();
        return i == 3 ? e.x : (i == 4 ? e.y : e.z);
    }
    Vector3 s = target.LocalScale();
    return i == 6 ? s.x : (i == 7 ? s.y : s.z);
}

AnimationPose AnimationPose::Blend(const AnimationPose& from, const AnimationPose& to, float weight,
                                   const Transform& root) {
    weight = Mathf::Clamp01(weight);
    AnimationPose out;
    auto current = [&root](const Channel& c, float* value) {
        Transform* target = Resolve(root, c.path);
        if (!target) return false;
        *value = Read(*target, c.property);
        return true;
    };
    for (const Channel& a : from.m_channels) {
        float b = 0.0f;
        if (to.TryGet(a.path, a.property, &b)) {
            // With both sides given, Euler angles also mix as plain numbers: 0 to 360 at weight
            // 0.5 gives 180, where LerpAngle would see no difference to cover.
            out.m_channels.push_back({a.path, a.property, Mathf::LerpUnclamped(a.value, b, weight)});
        } else if (current(a, &b)) {
            // The transform may hold the same rotation as a different number, so angles go the
            // short way: from 350 to 10 at 0.5 gives 360, not 180. A channel whose path finds no
            // target is left out of the result, so Apply does not count it.
            float v = IsEuler(a.property) ? Mathf::LerpAngle(a.value, b, weight)
                                          : Mathf::LerpUnclamped(a.value, b, weight);
            out.m_channels.push_back({a.path, a.property, v});
        }
    }
    for (const Channel& b : to.m_channels) {
        float a = 0.0f;
        // Shared channels were mixed in the first loop; adding them again would duplicate them.
        if (from.TryGet(b.path, b.property, &a)) continue;
        if (!current(b, &a)) continue;
        float v = IsEuler(b.property) ? Mathf::LerpAngle(a, b.value, weight)
                                      : Mathf::LerpUnclamped(a, b.value, weight);
        out.m_channels.push_back({b.path, b.property, v});
    }
    return out;
}

int AnimationPose::Apply(Transform& root) const {
    std::vector<TargetWrite> writes;
    int missing = 0;
    for (const Channel& c : m_channels) {
        // Searched again for each channel because emplace_back may move the entries and leave
        // older pointers dangling.
        TargetWrite* w = nullptr;
        for (TargetWrite& existing : writes)
            if (*existing.path == c.path) w = &existing;
        if (!w) {
            writes.emplace_back();
            w = &writes.back();
            w->path = &c.path;
            w->target = Resolve(root, c.path);
        }
        if (!w->target) {
            // Counts channels, not paths: three channels on one unknown path add 3.
            ++missing;
            continue;
        }
        int i = static_cast<int>(c.property);
        w->values[i] = c.value;
        w->present[i] = true;
    }
    for (const TargetWrite& w : writes)
        if (w.target) WriteTarget(*w.target, w.values, w.present);
    return missing;
}

void AnimationPose::WriteTarget(Transform& target, const float* values, const bool* present) {
    if (AnyOf(present, 0)) target.SetLocalPosition(Merge(values, present, 0, target.LocalPosition()));
    if (AnyOf(present, 3)) {
        // Merge replaces all three angles in that case, so the current ones need not be read.
        bool all = present[3] && present[4] && present[5];
        const Vector3 current = all ? Vector3::Zero : target.LocalEulerAngles();
        target.SetLocalEulerAngles(Merge(values, present, 3, current));
    }
    if (AnyOf(present, 6)) target.SetLocalScale(Merge(values, present, 6, target.LocalScale()));
}
