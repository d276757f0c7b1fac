#pragma once

#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

class Material;

/// Authoring tool: lists the shaders under its object and swaps one shader for another on the shared
/// materials there.
class ChangeShader : public Component {
public:
    std::string fromShader = "Standard";
    std::string toShader = "Mobile/Diffuse";
    std::vector<std::shared_ptr<Material>> listMat;

    /// "GetShadersName"
    void GetShadersName();
    /// "ConvertShader": the materials on fromShader get toShader ("~Shader Not Found : " when it is none).
    void ConvertShader();
};
