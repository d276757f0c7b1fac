#pragma once

class ClipPlayer;
class Scene;
class SceneObject;
class Transform;

/// The hut's moving decor: a cloth-wrapped figure hanging by a rope from a gibbet, standing on its
/// origin with the gibbet's arm along +Z over the figure. The first child, "Swing", is the pivot at
/// the rope's top and holds the "Rope" and the bound "Body"; "Gibbet" (post, arm and brace) stays still.
///
/// The root's ClipPlayer holds "DecorSwing" (looping swing from side to side, the default),
/// "DecorNormal" (hanging all but still) and "DecorFlee" (yanked up out of sight, then gone).
class HangingDecorModel {
public:
    /// Builds "HangingDecorModel" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
    /// The figure alone, tied to `knot` (a branch's end) instead of a gibbet: "Swing" becomes a child of
    /// the knot at its origin, and the knot gets the ClipPlayer with the three clips, which it returns.
    static ClipPlayer& Hang(SceneObject& knot);
};
