/*
 * Stores a pose by flattening the hierarchy into a list and pairing each transform with the array
 * slot of the same index. Copy and paste must see the same active objects and child order, or
 * values land on other transforms.
 */
#include "player/CopyMixamoTransform.h"

#include "platform/scene/SceneObject.h"

#include <functional>

std::vector<Transform*> CopyMixamoTransform::ListTransforms() {
    std::vector<Transform*> list;
    std::function<void(Transform&)> walk = [&](Transform& t) {
        list.push_back(&t);
        // An inactive child drops out with its whole subtree, which shifts the index of what
        // follows.
        for (int i = 0; i < t.ChildCount(); ++i)
            if (Transform* child = t.GetChild(i); child->GetObject().ActiveInHierarchy()) walk(*child);
    };
    walk(GetTransform());
    return list;
}

void CopyMixamoTransform::CopyTransformValues() {
    std::vector<Transform*> list = ListTransforms();
    if (Pos.size() < list.size()) Pos.resize(list.size());
    if (Rot.size() < list.size()) Rot.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Pos[i] = list[i]->LocalPosition();
        Rot[i] = list[i]->LocalRotation();
    }
}

void CopyMixamoTransform::PasteTransformValues() {
    std::vector<Transform*> list = ListTransforms();
    for (size_t i = 0; i < list.size() && i < Pos.size() && i < Rot.size(); ++i) {
        list[i]->SetLocalPosition(Pos[i]);
        list[i]->SetLocalRotation(Rot[i]);
    }
}
