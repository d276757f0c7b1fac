#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

class Material;

/// Authoring tool: recolours the shared materials under its object, those of one shader or all of them.
class ChangeShaderColor : public Component {
public:
    Color newColor = Color::White;
    std::string specificShader = "Standard";
    std::vector<std::shared_ptr<Material>> listMat;

    /// "GetShadersName"
    void GetShadersName();
    /// "ConvertSpecificShaderColor": the materials on specificShader get newColor.
    void ConvertSpecificShaderColor();
    /// "ChangeAllShaderColors": every material gets newColor (an empty slot counts once).
    void ChangeAllShaderColors();
};
