#pragma once

#include "platform/scene/Ref.h"

class DesertKit;
class SceneObject;

/// Level 5's fright at the hut, authored. The door's trigger volume "DoorJumpScare" stands just inside the
/// doorway under level 5's props, whispering (a 3D source heard from far off, loudest in the dark room); its
/// first child is a dim light, then the straw figure "ScaryDecor" (ScaryDecorModel) that appears in the
/// doorway behind the player and "DecorNewPos", the pose it jerks round to. Out in world +X from the
/// doorway, so that it is in view from inside, a dead tree holds "DecorAI", the moving decor: the figure of
/// HangingDecorModel tied to its branch (its first child "Swing", hidden until the scare) with the clips
/// "DecorSwing", "DecorNormal" and "DecorFlee". The tree and its decor stand outside the level props, in
/// every level (the decor removes itself after level 5).
class HutScare {
public:
    struct Result {
        Ref<SceneObject> door;  ///< "DoorJumpScare" under `level5Props`
        Ref<SceneObject> decor; ///< "DecorAI" under the dead tree
    };
    static Result Build(const DesertKit& kit, SceneObject& root, SceneObject& level5Props);
};
