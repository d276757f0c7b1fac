#pragma once

#include "platform/scene/Component.h"

#include <string>

/// Authoring tool: switches GPU instancing on or off on the shared materials under its object.
class EnableInstancing : public Component {
public:
    bool gpuInstancing = false;
    /// Selects the materials of InstanceMatByName; empty matches none.
    std::string shaderName;

    /// "GetShadersName"
    void GetShadersName();
    /// "InstanceMatByName": the materials on shaderName.
    void InstanceMatByName();
    /// "EnableInstancingOfAllChildMats": every material.
    void EnableInstancingChildMats();
};
