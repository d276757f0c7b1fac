#pragma once

enum class QualityLevel { Low, Medium, High };

/// What a quality level changes.
struct QualitySettings {
    QualityLevel level = QualityLevel::High;
    /// Scene resolution as a fraction of the output (0.25..1); the post pass scales it up.
    float renderScale = 1.0f;
    /// Side of the square shadow map in texels; 0 turns shadows off.
    int shadowMapSize = 2048;
    /// Shadows are cast within this distance of the camera (scene units).
    float shadowDistance = 60.0f;
    /// Point lights marked to cast shadows that get one (the nearest to the camera), and the side of
    /// each of their six shadow faces in texels.
    int pointShadowLights = 2;
    int pointShadowSize = 256;
    /// Most particles alive at once over every particle system.
    int particleBudget = 4000;
    bool bloom = true;
    /// Normal maps, and the larger and finer texture scales of box-mapped materials.
    bool surfaceDetail = true;
    /// Effects that cost a little on every pixel they cover: the post pass's film grain and the sky's
    /// heat shimmer. The vignette and the fog's horizon band are drawn at every level.
    bool movingEffects = true;

    /// The settings of a level.
    static QualitySettings For(QualityLevel level);
};
