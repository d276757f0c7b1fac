#pragma once

#include "platform/scene/SwitchableComponent.h"

#include <memory>

class Material;
class Mesh;

/// Draws a mesh with a material at its object's transform. Mesh and material are shared by
/// std::shared_ptr; a renderer with either missing draws nothing. In the render world while enabled.
class MeshRenderer : public SwitchableComponent {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : m_mesh(std::move(mesh)), m_material(std::move(material)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    /// The shared material; edits show on every renderer using it.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    /// Casts into the directional light's shadow map (on by default).
    bool CastShadows() const { return m_castShadows; }
    void SetCastShadows(bool cast) { m_castShadows = cast; }
    /// Darkened by shadows (on by default).
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    // Slot in the render world's list, -1 when not in it.
    int m_worldSlot = -1;
};
