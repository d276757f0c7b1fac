/*
 * Maps a quality level to its settings by starting from the struct's defaults and overriding what
 * the level changes.
 */
#include "platform/render/QualitySettings.h"

QualitySettings QualitySettings::For(QualityLevel level) {
    QualitySettings q;
    q.level = level;
    switch (level) {
    case QualityLevel::Low:
        q.renderScale = 0.6f;
        // Low's surface program draws no shadows.
        q.shadowMapSize = 0;
        q.shadowDistance = 30.0f;
        q.pointShadowLights = 0;
        q.pointShadowSize = 0;
        q.particleBudget = 500;
        q.bloom = false;
        q.surfaceDetail = false;
        q.movingEffects = false;
        break;
    // Fields not named here keep their defaults, so surface detail and moving effects stay on.
    case QualityLevel::Medium:
        q.renderScale = 0.8f;
        q.shadowMapSize = 1024;
        q.shadowDistance = 45.0f;
        q.pointShadowLights = 1;
        q.pointShadowSize = 192;
        q.particleBudget = 1500;
        q.bloom = true;
        break;
    // The defaults are the High values, so changing a default changes this level as well.
    case QualityLevel::High:
        break;
    }
    return q;
}
