/*
 * Makes a new material on each call, with Covered adding a surface's textures to what Lit returns,
 * so parts share a material only if the caller keeps the pointer.
 */
#include "models/Palette.h"

#include "platform/render/Material.h"

std::shared_ptr<Material> Palette::Lit(const Color& color) {
    auto material = std::make_shared<Material>("Standard", color);
    material->SetEnableInstancing(true);
    return material;
}

std::shared_ptr<Material> Palette::Covered(const SurfaceTextures::Maps& maps, const Color& color, const char* name,
                                           float scale) {
    auto material = Lit(color);
    if (name) material->SetName(name);
    material->SetMainTexture(maps.albedo);
    material->SetNormalMap(maps.normal);
    // A scale of 4 gives four times the surface's own repeats per unit, a finer grain.
    material->SetTextureScale(maps.tilesPerUnit * scale);
    material->SetBoxMapped(true);
    material->SetGloss(maps.gloss);
    return material;
}
