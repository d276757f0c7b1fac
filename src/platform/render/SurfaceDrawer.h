#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/PointShadowPass.h"
#include "platform/render/ShadowPass.h"

#include <array>

#include <cstddef>
#include <utility>
#include <vector>

class GlProgram;
class Light;
class Material;
class Texture;
struct DrawItem;
struct CameraView;
struct PassContext;

/// The surface program set up for one camera (point lights and ambient volumes nearest first, sun, ambient,
/// fog, the sun's shadow map and the point lights' shadow faces) and drawing the frame's items with it. At
/// Low an item takes the program with its point lights per vertex unless a point light reaches it and its
/// material wants them per pixel; each program is set up for the camera when first used. The opaque and
/// transparent passes of a camera share one, so a material bound by the one stays bound for the other.
class SurfaceDrawer {
public:
    SurfaceDrawer(const PassContext& pass, const CameraView& view, const ShadowPass::Result& shadow,
                  const PointShadowPass::Result& pointShadow);

    /// Draws order[at] with its material and mesh bound, together with the items after it of the same
    /// mesh and material in one instanced call when `batch` and the material allow it. Returns how many
    /// items it took.
    size_t DrawNext(const std::vector<int>& order, size_t at, bool batch);
    /// Makes the program and depth state current again after another pass drew in between.
    void Resume();

private:
    static void SetDepthState();
    GlProgram& ProgramFor(const DrawItem& item) const;
    bool ReachedByPointLight(const DrawItem& item) const;
    /// Makes `program` current, set up for the camera on its first use; forgets what was set on the last.
    void Switch(GlProgram& program);
    void SetCamera();
    void SetLights();
    void SetPointLights();
    void SetAmbientVolumes();
    void BindMaterial(Material* material, Texture* texture);
    /// The material's normal map on its unit, or none when it has none or the quality leaves it out.
    void BindNormalMap(Texture* normalMap);
    /// The item's centre lies in one of the ambient volumes set for this camera.
    bool InAmbientVolume(const DrawItem& item) const;

    const PassContext& m_pass;
    const CameraView& m_view;
    const ShadowPass::Result& m_shadow;
    const PointShadowPass::Result& m_pointShadow;
    std::vector<Light*> m_points; ///< the point lights drawn, nearest first
    GlProgram* m_program = nullptr;
    std::array<GlProgram*, 3> m_setUp{};
    const Material* m_material = nullptr;
    const Texture* m_texture = nullptr;
    int m_shadows = -1;
    int m_volumeCount = 0;
    int m_volumesSet = 0;
    std::array<std::pair<Vector3, Vector3>, 4> m_volumeBoxes{};
};
