/*
 * Keeps a list of render components per type and hands each out in creation order. Mesh renderers
 * are appended on joining and leave a null hole on leaving, and the next read compacts, sorts and
 * renumbers their list. The other types are inserted at their sorted place at once and erased on
 * leaving. Both ways order by CreatedBefore, so a component's position does not depend on when it
 * joined.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/AmbientVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <tuple>

namespace {

// Objects are kept in their scene in the order they were made, and so are an object's components.
auto CreationKey(const Component& c) { return std::make_tuple(c.GetObject().InstanceId(), c.InstanceId()); }
bool CreatedBefore(const Component* a, const Component* b) { return CreationKey(*a) < CreationKey(*b); }

// The binary search needs a list already sorted by the same key, which holds because these lists
// grow only through here. The object id is compared first, so ids (5, 9) come before (7, 2). An
// item already present is found at its own place and not added twice.
template <class T>
void InsertInCreationOrder(std::vector<T*>& list, T& item) {
    auto at = std::lower_bound(list.begin(), list.end(), &item, CreatedBefore);
    if (at == list.end() || *at != &item) list.insert(at, &item);
}


} // namespace

RenderWorld& RenderWorld::Of(const Component& component) {
    return component.GetObject().GetScene().GetEngine().Subsystems().Get<RenderWorld>();
}

void RenderWorld::Add(MeshRenderer& renderer) {
    if (renderer.m_worldSlot >= 0) return;
    renderer.m_worldSlot = static_cast<int>(m_meshRenderers.size());
    m_meshRenderers.push_back(&renderer);
    m_meshRenderersStale = true;
}

void RenderWorld::Remove(MeshRenderer& renderer) {
    const int slot = renderer.m_worldSlot;
    // The slot must still hold this very renderer, so leaving twice, or leaving without having
    // joined, changes nothing.
    if (slot < 0 || slot >= static_cast<int>(m_meshRenderers.size()) || m_meshRenderers[size_t(slot)] != &renderer)
        return;
    m_meshRenderers[size_t(slot)] = nullptr;
    renderer.m_worldSlot = -1;
    m_meshRenderersStale = true;
}

const std::vector<MeshRenderer*>& RenderWorld::MeshRenderers() {
    if (!m_meshRenderersStale) return m_meshRenderers;
    // Holes go before the sort, because CreatedBefore dereferences both of its arguments.
    std::erase(m_meshRenderers, nullptr);
    std::sort(m_meshRenderers.begin(), m_meshRenderers.end(), CreatedBefore);
    // Sorting moved the entries; without new slot numbers Remove would not find its renderer.
    for (size_t i = 0; i < m_meshRenderers.size(); ++i)
        m_meshRenderers[i]->m_worldSlot = static_cast<int>(i);
    m_meshRenderersStale = false;
    return m_meshRenderers;
}

void RenderWorld::Add(Camera& camera) { InsertInCreationOrder(m_cameras, camera); }
void RenderWorld::Remove(Camera& camera) { std::erase(m_cameras, &camera); }
void RenderWorld::Add(Light& light) { InsertInCreationOrder(m_lights, light); }
void RenderWorld::Remove(Light& light) { std::erase(m_lights, &light); }
void RenderWorld::Add(ParticleSystem& system) { InsertInCreationOrder(m_particleSystems, system); }
void RenderWorld::Remove(ParticleSystem& system) { std::erase(m_particleSystems, &system); }
void RenderWorld::Add(Halo& halo) { InsertInCreationOrder(m_halos, halo); }
void RenderWorld::Remove(Halo& halo) { std::erase(m_halos, &halo); }
void RenderWorld::Add(OffscreenIndicatorTarget& target) { InsertInCreationOrder(m_indicatorTargets, target); }
void RenderWorld::Remove(OffscreenIndicatorTarget& target) { std::erase(m_indicatorTargets, &target); }
void RenderWorld::Add(AmbientVolume& volume) { InsertInCreationOrder(m_ambientVolumes, volume); }
void RenderWorld::Remove(AmbientVolume& volume) { std::erase(m_ambientVolumes, &volume); }
