/*
 * Gathers the distinct materials under an object for the material tools. CollectMaterials does the
 * walk, and the other two collecting functions filter or log its result. The entries are the
 * renderers' own shared materials, so a change made through them shows on each renderer using that
 * material.
 */
#include "tools/MaterialCollector.h"

#include "platform/log/Log.h"
#include "platform/render/ActiveRenderers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

std::vector<std::shared_ptr<Material>> CollectMaterials(SceneObject& root, bool withEmpty) {
    std::vector<std::shared_ptr<Material>> found;
    ForEachActiveRenderer(root, [&](MeshRenderer& renderer) {
        const std::shared_ptr<Material>& material = renderer.GetMaterial();
        if (!material && !withEmpty) return;
        // Compared by pointer, so two materials that look alike stay separate, while null equals
        // null. Slots A, null, B, A, null give A, null, B.
        if (std::find(found.begin(), found.end(), material) == found.end()) found.push_back(material);
    });
    return found;
}

std::vector<std::shared_ptr<Material>> CollectByShader(SceneObject& root, const std::string& shaderName) {
    std::vector<std::shared_ptr<Material>> found = CollectMaterials(root, false);
    // Reading the shader name unchecked relies on the collection above leaving out nulls.
    std::erase_if(found, [&](const std::shared_ptr<Material>& m) { return m->ShaderName() != shaderName; });
    return found;
}

void LogEmptySlot(const SceneObject& root) {
    Log::Error("Empty material slot: a renderer under " + root.Name() + " has no material");
}

std::vector<std::shared_ptr<Material>> LogShadersName(SceneObject& root) {
    std::vector<std::shared_ptr<Material>> found = CollectMaterials(root, true);
    for (const std::shared_ptr<Material>& material : found) {
        if (material) {
            Log::Info(material->ShaderName());
        } else {
            LogEmptySlot(root);
        }
    }
    // The empty entry is counted: two materials and an empty slot log 3.
    Log::Info(std::to_string(found.size()) + " Materials Found!");
    return found;
}
