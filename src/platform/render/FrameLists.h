#pragma once

#include "platform/render/DrawItem.h"

#include <vector>

class AmbientVolume;
class Camera;
class Halo;
class Light;
class ParticleSystem;
class RenderWorld;
class Renderer;
struct RenderSettings;

/// What one frame draws, gathered from the render world once for every camera.
struct FrameLists {
    std::vector<Camera*> cameras; ///< by depth, lower first
    std::vector<DrawItem> items;  ///< in creation order
    std::vector<Light*> pointLights;
    Light* sun = nullptr; ///< the render settings' sun, else the first directional light
    std::vector<ParticleSystem*> particles; ///< those with live particles
    std::vector<const Halo*> halos;         ///< those whose light is on
    std::vector<AmbientVolume*> ambientVolumes;

    /// Refills the lists from `world`; materials that name a texture find it in `renderer`. Objects whose
    /// destruction is pending are left out.
    void Gather(RenderWorld& world, const RenderSettings& settings, const Renderer& renderer);

private:
    void GatherItems(RenderWorld& world, const Renderer& renderer);
    void GatherLights(const RenderWorld& world, const RenderSettings& settings);
};
