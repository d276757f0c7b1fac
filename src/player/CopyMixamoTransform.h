#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <vector>

/// Keeps the local pose of every transform of its hierarchy (itself and its active descendants, in
/// hierarchy order) and puts it back. Authoring commands; the game never calls them.
class CopyMixamoTransform : public Behaviour {
public:
    std::vector<Vector3> Pos;
    std::vector<Quaternion> Rot;

    /// Records the pose; the arrays grow to the hierarchy's size when they are too short.
    void CopyTransformValues();
    /// Applies the recorded pose by position in the list (not by name); extra transforms keep theirs.
    void PasteTransformValues();

private:
    std::vector<Transform*> ListTransforms();
};
