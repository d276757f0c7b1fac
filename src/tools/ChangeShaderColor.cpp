/*
 * Gives materials under its object one colour; each command refills listMat and logs its size.
 */
#include "tools/ChangeShaderColor.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "tools/MaterialCollector.h"

void ChangeShaderColor::GetShadersName() {
    listMat = LogShadersName(GetObject());
}

void ChangeShaderColor::ConvertSpecificShaderColor() {
    // A mistyped name is reported as an error instead of as zero materials changed.
    if (!Material::IsKnownShader(specificShader)) {
        Log::Error("~Shader Not Found : " + specificShader);
        return;
    }
    listMat = CollectByShader(GetObject(), specificShader);
    for (const std::shared_ptr<Material>& material : listMat) material->SetColor(newColor);
    Log::Info(std::to_string(listMat.size()) + " : Materials Color Changed!");
}

void ChangeShaderColor::ChangeAllShaderColors() {
    // Empty slots are collected too, so the list can hold one null: three materials and an empty
    // slot log 4.
    listMat = CollectMaterials(GetObject(), true);
    for (const std::shared_ptr<Material>& material : listMat)
        if (material) material->SetColor(newColor);
    Log::Info(std::to_string(listMat.size()) + " : Materials Color Changed!");
}
