#include "platform/render/Material.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

Material::Material(std::string shaderName, const Color& color) : m_color(color) {
    SetShaderName(std::move(shaderName));
}

void Material::SetShaderName(std::string name) {
    if (name == "Standard") {
        m_kind = ShaderKind::Standard;
    } else if (name == "Unlit") {
        m_kind = ShaderKind::Unlit;
    } else if (name == "Transparent") {
        m_kind = ShaderKind::Transparent;
    } else {
        Log::Warning("Render: unknown shader '" + name + "', using Standard");
        m_kind = ShaderKind::Standard;
    }
    m_shaderName = std::move(name);
}
