/*
 * Plays a clip onto a hierarchy without looking its paths up each frame. Write rebuilds the cached
 * targets through Bind when the clip, root or hierarchy version differs from the last binding,
 * then evaluates the curves and writes each target once. The cache holds raw transform pointers
 * and indexes into the clip's bindings, so that check must come before the targets are used.
 */
#include "platform/anim/BoundClip.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/anim/ClipCursor.h"
#include "platform/scene/Transform.h"

int BoundClip::Write(const ClipCursor& cursor, Transform& root) {
    const AnimationClip* clip = cursor.Clip();
    if (!clip) return 0;
    if (clip != m_clip.get() || &root != m_root || Transform::HierarchyVersion() != m_hierarchyVersion) {
        // Holding the clip keeps its address from being reused, so the pointer comparison above
        // cannot take a new clip for the old one.
        m_clip = cursor.SharedClip();
        Bind(*clip, root);
    }
    const std::vector<ClipBinding>& bindings = clip->Bindings();
    const float t = clip->ClipTime(cursor.Time());
    for (const Target& target : m_targets) {
        if (!target.transform) continue;
        float values[kAnimatedPropertyCount] = {};
        bool present[kAnimatedPropertyCount] = {};
        for (int p = 0; p < kAnimatedPropertyCount; ++p) {
            const int b = target.binding[static_cast<size_t>(p)];
            if (b < 0) continue;
            values[p] = bindings[static_cast<size_t>(b)].curve.Evaluate(t);
            present[p] = true;
        }
        AnimationPose::WriteTarget(*target.transform, values, present);
    }
    return m_missing;
}

// Targets in the order their paths first appear, as AnimationPose::Apply groups them.
void BoundClip::Bind(const AnimationClip& clip, Transform& root) {
    m_root = &root;
    m_hierarchyVersion = Transform::HierarchyVersion();
    m_targets.clear();
    m_missing = 0;
    const std::vector<ClipBinding>& bindings = clip.Bindings();
    std::vector<const std::string*> paths;
    for (size_t i = 0; i < bindings.size(); ++i) {
        // `at` indexes both paths and m_targets, which grow together: for paths Arm, Leg, Arm the
        // third binding lands in target 0.
        size_t at = 0;
        while (at < paths.size() && *paths[at] != bindings[i].path)
            ++at;
        if (at == paths.size()) {
            paths.push_back(&bindings[i].path);
            Target target;
            target.transform = AnimationPose::Resolve(root, bindings[i].path);
            // The array has no default values, and 0 would be a real binding index.
            target.binding.fill(-1);
            m_targets.push_back(target);
        }
        m_targets[at].binding[static_cast<size_t>(bindings[i].property)] = static_cast<int>(i);
        if (!m_targets[at].transform) ++m_missing;
    }
}
