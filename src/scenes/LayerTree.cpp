/*
 * Sets the layer on an object, then recurses depth first through its transform's children.
 */
#include "scenes/LayerTree.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void SetLayerInTree(SceneObject& object, int layer) {
    object.SetLayer(layer);
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetLayerInTree(t.GetChild(i)->GetObject(), layer);
}
