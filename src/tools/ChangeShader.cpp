/*
 * Lists or replaces the shaders of the materials under its object, keeping the collected materials
 * in listMat.
 */
#include "tools/ChangeShader.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "tools/MaterialCollector.h"

void ChangeShader::GetShadersName() {
    listMat = LogShadersName(GetObject());
}

void ChangeShader::ConvertShader() {
    // Checked before collecting, so an unknown name leaves the materials and listMat as they were.
    if (!Material::IsKnownShader(toShader)) {
        Log::Error("~Shader Not Found : " + toShader);
        return;
    }
    listMat = CollectByShader(GetObject(), fromShader);
    for (const std::shared_ptr<Material>& material : listMat) material->SetShaderName(toShader);
    Log::Info(std::to_string(listMat.size()) + " Materials Converted Into : " + toShader);
}
