/*
 * Sets the instancing flag on the materials under its object, either those of one shader or all,
 * and logs each change.
 */
#include "tools/EnableInstancing.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "tools/MaterialCollector.h"

namespace {
void SetInstancing(Material& material, bool on) {
    material.SetEnableInstancing(on);
    Log::Info(material.ShaderName() + "...Instancing = " + (on ? "True" : "False"));
}
} // namespace

void EnableInstancing::GetShadersName() {
    LogShadersName(GetObject());
}

void EnableInstancing::InstanceMatByName() {
    // Collected without empty slots, so the pointers below need no null check.
    for (const std::shared_ptr<Material>& material : CollectMaterials(GetObject(), false))
        if (!material->ShaderName().empty() && material->ShaderName() == shaderName)
            SetInstancing(*material, gpuInstancing);
}

void EnableInstancing::EnableInstancingChildMats() {
    for (const std::shared_ptr<Material>& material : CollectMaterials(GetObject(), true)) {
        // The collection holds null at most once, so several empty slots log a single error.
        if (material) {
            SetInstancing(*material, gpuInstancing);
        } else {
            LogEmptySlot(GetObject());
        }
    }
}
