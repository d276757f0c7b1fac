/*
 * Maps shader names to shading kinds through one table and gives a new material its starting name.
 * The constructor builds that name first, because SetShaderName then takes the string over.
 */
#include "platform/render/Material.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
constexpr std::array<std::pair<const char*, ShaderKind>, 4> kShaders = {{
    {"Standard", ShaderKind::Standard},
    {"Unlit", ShaderKind::Unlit},
    {"Transparent", ShaderKind::Transparent},
    {"Mobile/Diffuse", ShaderKind::MobileDiffuse},
}};

std::string LookName(const std::string& shader, const Color& c) {
    // Clamps before scaling so a channel always fits two hex digits: 0.5 becomes 127.5, rounds to
    // 128 and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return shader + " #" + hex;
}
} // namespace

Material::Material(std::string shaderName, const Color& color) : m_color(color) {
    m_name = LookName(shaderName, color);
    SetShaderName(std::move(shaderName));
}

bool Material::IsKnownShader(const std::string& name) {
    for (const auto& [known, kind] : kShaders)
        if (name == known) return true;
    return false;
}

void Material::SetShaderName(std::string name) {
    m_kind = ShaderKind::Standard;
    bool known = false;
    for (const auto& [shader, kind] : kShaders)
        if (name == shader) m_kind = kind, known = true;
    if (!known) Log::Warning("Render: unknown shader '" + name + "', using Standard");
    // An unknown name is kept as given, so ShaderName can return it while Kind says Standard.
    m_shaderName = std::move(name);
}
