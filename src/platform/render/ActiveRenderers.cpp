/*
 * Walks a hierarchy depth first by recursion, handling an object before its children.
 */
#include "platform/render/ActiveRenderers.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

void ForEachActiveRenderer(SceneObject& root, const std::function<void(MeshRenderer&)>& visit) {
    // ActiveSelf is enough for descendants, because the recursion only passes through active
    // parents.
    if (!root.ActiveSelf()) return;
    if (MeshRenderer* renderer = root.GetComponent<MeshRenderer>()) visit(*renderer);
    Transform& transform = root.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) ForEachActiveRenderer(transform.GetChild(i)->GetObject(), visit);
}
