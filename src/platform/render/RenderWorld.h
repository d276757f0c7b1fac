#pragma once

#include "platform/scene/EngineSubsystem.h"

#include <vector>

class AmbientVolume;
class Camera;
class Component;
class Halo;
class Light;
class MeshRenderer;
class OffscreenIndicatorTarget;
class ParticleSystem;

/// The render components that count (enabled, on objects active in a running scene), kept as they
/// join and leave: the renderer and the indicator layer draw from these lists and never walk the scene
/// graph. Every list is in creation order (of the object, then of the component), which is the order of
/// the objects in their scene. Objects whose destruction is pending stay until it happens.
/// Created by the first component that joins; reach it with `RenderWorld::Of`.
class RenderWorld final : public EngineSubsystem {
public:
    /// The world of the component's engine.
    static RenderWorld& Of(const Component& component);

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(Halo& halo);
    void Remove(Halo& halo);
    void Add(OffscreenIndicatorTarget& target);
    void Remove(OffscreenIndicatorTarget& target);
    void Add(AmbientVolume& volume);
    void Remove(AmbientVolume& volume);

    /// Put back in order here after changes.
    const std::vector<MeshRenderer*>& MeshRenderers();
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    const std::vector<Light*>& Lights() const { return m_lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return m_particleSystems; }
    const std::vector<Halo*>& Halos() const { return m_halos; }
    const std::vector<OffscreenIndicatorTarget*>& IndicatorTargets() const { return m_indicatorTargets; }
    const std::vector<AmbientVolume*>& AmbientVolumes() const { return m_ambientVolumes; }

private:
    // Joining appends and leaving leaves a hole (nullptr); the next read sorts and closes the holes, so
    // a scene of thousands loads and unloads in n log n time. Each renderer knows its slot.
    std::vector<MeshRenderer*> m_meshRenderers;
    bool m_meshRenderersStale = false;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<ParticleSystem*> m_particleSystems;
    std::vector<Halo*> m_halos;
    std::vector<OffscreenIndicatorTarget*> m_indicatorTargets;
    std::vector<AmbientVolume*> m_ambientVolumes;
};
