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
    /// UV tiling of the main texture (and of the normal map).
    float TextureScale() const { return m_textureScale; }
    void SetTextureScale(float scale) { m_textureScale = scale; }
    /// Tangent-space normal map (+v up) laid like the main texture; nullptr for none. Skipped at Low quality.
    const std::shared_ptr<Texture>& NormalMap() const { return m_normalMap; }
    void SetNormalMap(std::shared_ptr<Texture> texture) { m_normalMap = std::move(texture); }
    /// Lays the textures by box projection in the object's own frame at world scale (TextureScale tiles
    /// per unit) instead of by the mesh's uvs, so a stretched box keeps square texels and a moving
    /// object keeps its texture. Adds a second, larger scale of the main texture against tiling.
    bool BoxMapped() const { return m_boxMapped; }
    void SetBoxMapped(bool boxMapped) { m_boxMapped = boxMapped; }
    /// Highlight of the sun on lit materials: 0 (matte, the default) to 1 (polished metal).
    float Gloss() const { return m_gloss; }
    void SetGloss(float gloss) { m_gloss = gloss; }

    /// Renderers sharing this material and a mesh are drawn in one instanced call.
    bool EnableInstancing() const { return m_instancing; }
    void SetEnableInstancing(bool enabled) { m_instancing = enabled; }

    /// At Low quality the point lights on this material are worked out per vertex, as the rest of its
    /// light is: for finely divided meshes (the terrain), where that reads as it does per pixel.
    bool LowLightsPerVertex() const { return m_lowLightsPerVertex; }
    void SetLowLightsPerVertex(bool perVertex) { m_lowLightsPerVertex = perVertex; }

private:
    std::string m_name;
    std::string m_shaderName;
    ShaderKind m_kind = ShaderKind::Standard;
    Color m_color;
    Color m_emission = Color::Black;
    std::shared_ptr<Texture> m_texture;
    std::string m_textureName;
    float m_textureScale = 1.0f;
    std::shared_ptr<Texture> m_normalMap;
    bool m_boxMapped = false;
    float m_gloss = 0.0f;
    bool m_instancing = false;
    bool m_lowLightsPerVertex = false;
};
