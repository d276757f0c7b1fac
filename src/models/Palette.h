#pragma once

#include "content/SurfaceTextures.h"
#include "platform/math/Color.h"

#include <memory>

class Material;

/// The desert's shared colours and the lit materials made of them, for the world's builders (DesertKit)
/// and the procedural models (ModelKit) alike.
class Palette {
public:
    static constexpr Color kTimber{0.33f, 0.24f, 0.16f, 1.0f};
    static constexpr Color kPlank{0.52f, 0.38f, 0.24f, 1.0f};
    static constexpr Color kRock{0.50f, 0.43f, 0.36f, 1.0f};
    static constexpr Color kDarkRock{0.38f, 0.33f, 0.29f, 1.0f};
    static constexpr Color kShade{0.08f, 0.06f, 0.05f, 1.0f};
    static constexpr Color kCloth{0.70f, 0.60f, 0.48f, 1.0f};
    static constexpr Color kBurlap{0.62f, 0.52f, 0.38f, 1.0f};
    static constexpr Color kCharred{0.10f, 0.08f, 0.07f, 1.0f};
    static constexpr Color kAsh{0.12f, 0.11f, 0.10f, 1.0f};
    static constexpr Color kGunmetal{0.25f, 0.26f, 0.28f, 1.0f};

    /// A lit, instanced material of one colour (holes and shadows that show no surface).
    static std::shared_ptr<Material> Lit(const Color& color);
    /// A lit, instanced material of `color` over a surface's textures, box-mapped at their world scale
    /// times `scale`, named `name` when given (the name the material tools save its look under).
    static std::shared_ptr<Material> Covered(const SurfaceTextures::Maps& maps, const Color& color,
                                             const char* name = nullptr, float scale = 1.0f);
};
