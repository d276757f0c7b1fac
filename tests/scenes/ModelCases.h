/*
 * Keeps one table of the procedural models and a few helpers that examine a model once it is
 * built. A test picks a case, calls its builder, then looks up parts by name, measures the drawn
 * geometry or collects the materials that look flat. The helpers work from a root object or
 * transform, walk down from there, and keep no state between calls.
 */
#pragma once

#include "models/BirdModel.h"
#include "models/BonfireModel.h"
#include "models/DeadBirdModel.h"
#include "models/DummyLampModel.h"
#include "models/HangingDecorModel.h"
#include "models/HumanoidModel.h"
#include "models/RadioModel.h"
#include "models/RifleModel.h"
#include "models/ScaryDecorModel.h"
#include "models/WickmawModel.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <string>
#include <vector>

/// One procedural model: its builder, the parts other code reaches for by name, its clips.
struct ModelCase {
    const char* name;
    // A plain function pointer, so a model's static Build goes into the table without a wrapper.
    SceneObject& (*build)(Scene&, Transform*);
    std::vector<std::string> parts;
    // Left empty for a model listed without clips, such as the radio or the bonfire, so a loop
    // over it does nothing.
    std::vector<std::string> clips;
};

inline const std::vector<ModelCase>& ModelCases() {
    // Built on the first call and kept until the program ends, so references to its cases stay
    // valid.
    static const std::vector<ModelCase> cases = {
        {"Rifle",
         RifleModel::Build,
         {"Bolt", "Muzzle", "ScopeLens", "Stock", "Barrel", "Scope", "Magazine"},
         {"Idle", "Run", "Zoom", "Shoot", "Reload"}},
        {"Bird", BirdModel::Build, {"WingL", "WingR", "Body", "Head", "Beak", "Tail"}, {"Flap", "Soar"}},
        {"DeadBird", DeadBirdModel::Build, {"Carcass", "Head", "WingL", "WingR", "Tail", "Legs"}, {}},
        {"Humanoid",
         HumanoidModel::Build,
         {"Hips", "Spine", "Head", "Jaw", "ArmL", "ForearmL", "ArmR", "ForearmR", "LegL", "ShinL", "LegR",
          "ShinR"},
         {"Idle", "Walk", "Run", "Attack", "Scream", "Die"}},
        {"Wickmaw",
         WickmawModel::Build,
         {"Lamp", "LampGlow", "LampLight", "Head", "Jaw", "ArmL", "ArmR", "LegL", "LegR"},
         {"Walk", "Idle", "Die"}},
        {"Radio", RadioModel::Build, {"Case", "SpeakerGrille", "Dial", "DialLight", "Antenna"}, {}},
        {"Bonfire", BonfireModel::Build, {"Stones", "Logs", "Spit", "SpitBar", "FirePoint", "BirdPoint"}, {}},
        {"ScaryDecor", ScaryDecorModel::Build, {"Post", "Body", "Arms", "Skull"}, {}},
        {"HangingDecor",
         HangingDecorModel::Build,
         {"Swing", "Rope", "Body", "Gibbet"},
         {"DecorSwing", "DecorNormal", "DecorFlee"}},
        {"DummyLamp", DummyLampModel::Build, {"Post", "Arm", "Lamp", "LampGlow", "LampLight"}, {}},
    };
    return cases;
}

/// The case called `name` (one of the table's).
inline const ModelCase& ModelCaseNamed(const std::string& name) {
    for (const ModelCase& model : ModelCases())
        if (model.name == name) return model;
    // A name outside the table gives the first case, the rifle, so the table must never be empty.
    return ModelCases().front();
}

/// The first object named `name` at or below `root`, depth first; nullptr when none.
inline SceneObject* FindPart(const Transform& root, const std::string& name) {
    // The root itself counts as a match. Each child's whole subtree is searched before the next
    // sibling, so when two parts share a name the one met first in that order wins.
    if (root.GetObject().Name() == name) return &root.GetObject();
    for (int i = 0; i < root.ChildCount(); ++i)
        if (SceneObject* found = FindPart(*root.GetChild(i), name)) return found;
    return nullptr;
}

/// World bounds of every drawn part below `root`.
struct PartBounds {
    // The box starts inside out, with min above max, so the first corner replaces both. With
    // nothing drawn it stays that way, and Size is negative on each axis.
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
    Vector3 Size() const { return max - min; }
    Vector3 Center() const { return (min + max) * 0.5f; }
};
// Moves the eight corners of each mesh's local box into world space and grows one box around them.
// A rotated round part can therefore measure larger than it looks: a ball one unit wide, turned 45
// degrees about y, counts as about 1.41 wide in x and z.
inline PartBounds BoundsOf(const SceneObject& root) {
    PartBounds b;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        const Vector3 lo = r->GetMesh()->BoundsMin(), hi = r->GetMesh()->BoundsMax();
        // The three low bits of i choose hi or lo for x, y and z: i = 5, binary 101, gives hi.x,
        // lo.y, hi.z.
        for (int i = 0; i < 8; ++i) {
            const Vector3 p = r->GetTransform().TransformPoint(
                {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
    }
    return b;
}

/// Paths of the drawn parts below `root` (active or not) that show a flat fill: lit, not glowing, brighter
/// than the near black of holes and shadows, and without a box-mapped texture and normal map.
inline std::vector<std::string> FlatParts(const SceneObject& root) {
    std::vector<std::string> flat;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        const Material* m = r->GetMaterial().get();
        const Color c = m->MainColor(), e = m->EmissionColor();
        const bool glows = e.r + e.g + e.b > 0.0f;
        // The brightest channel decides, so a deep red of (0.3, 0, 0) is not dark.
        const bool dark = std::max({c.r, c.g, c.b}) < 0.1f;
        // All three are needed: a textured material without a normal map still counts as flat.
        const bool textured = m->MainTexture() && m->NormalMap() && m->BoxMapped();
        // The conditional takes in the whole test. An unlit material is listed whenever it does
        // not glow, even if black or textured; a lit one is excused by glow, darkness or full
        // texturing.
        if (m->Kind() == ShaderKind::Unlit ? !glows : !glows && !dark && !textured)
            flat.push_back(r->GetObject().Name() + " (" + m->Name() + ")");
    }
    return flat;
}
