#pragma once

#include "platform/math/Color.h"

#include <memory>
#include <string>

class Texture;

/// How a material is shaded, picked by its shader name.
enum class ShaderKind {
    Standard,    ///< "Standard": lit, shadows, fog (the default)
    Unlit,       ///< "Unlit": colour and texture only, fogged
    Transparent, ///< "Transparent": lit, alpha blended, drawn after opaque geometry, casts no shadow
    MobileDiffuse, ///< "Mobile/Diffuse": lit and fogged like Standard but receives no shadows (cheaper)
};

/// Surface look shared between mesh renderers (hold it by std::shared_ptr; changes show on every
/// renderer using it). Colours are in the game's display space, like every colour the renderer takes.
class Material {
public:
    /// Unknown shader names log a warning and shade as "Standard". The name starts as the shader and colour
    /// it was made with ("Standard #A07350FF").
    explicit Material(std::string shaderName = "Standard", const Color& color = Color::White);

    /// Whether the renderer has a shader of this name.
    static bool IsKnownShader(const std::string& name);

    /// Stays what it was made as while the look changes: how saved changes find the material again.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::string& ShaderName() const { return m_shaderName; }
    void SetShaderName(std::string name);
    ShaderKind Kind() const { return m_kind; }

    Color MainColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// Added after lighting, not fogged away entirely (lamps, embers, eyes).
    Color EmissionColor() const { return m_emission; }
    void SetEmissionColor(const Color& color) { m_emission = color; }

    /// The main texture, multiplied with the colour; nullptr for none.
    const std::shared_ptr<Texture>& MainTexture() const { return m_texture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    /// Name of a texture registered with the renderer, used when no texture is set directly.
    const std::string& TextureName() const { return m_textureName; }
    void SetTextureName(std::string name) { m_textureName = std::move(name); }
    /// UV tiling of the main texture.
    float TextureScale() const { return m_textureScale; }
    void SetTextureScale(float scale) { m_textureScale = scale; }

    /// Renderers sharing this material and a mesh are drawn in one instanced call.
    bool EnableInstancing() const { return m_instancing; }
    void SetEnableInstancing(bool enabled) { m_instancing = enabled; }

private:
    std::string m_name;
    std::string m_shaderName;
    ShaderKind m_kind = ShaderKind::Standard;
    Color m_color;
    Color m_emission = Color::Black;
    std::shared_ptr<Texture> m_texture;
    std::string m_textureName;
    float m_textureScale = 1.0f;
    bool m_instancing = false;
};
