#pragma once

#include "platform/render/DrawItem.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PostEffectSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTarget.h"

#include <cstdint>
#include <vector>

/// The renderer's GL objects in one context (programs, render targets, buffers, small textures) and
/// the scratch memory its passes share. Made again when the current context changes.
class GpuResources {
public:
    /// Makes the buffers and textures in the current context; programs are built when first used.
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// Makes a w x h RGBA8 texture of `rgba` (nullptr for none) with clamped edges.
    static uint32_t MakeTexture(int w, int h, const uint8_t* rgba, int filter);

    /// Makes the scene target width x height pixels (and the shadow map `shadowMapSize` texels square
    /// unless 0), binds it and clears it.
    void BeginScene(int width, int height, int shadowMapSize);
    /// State for full-screen triangles: no depth test, culling or blending; the empty vertex array bound.
    void BeginFullscreen();
    /// Builds now the programs frames at `quality` draw with (at Low: its two surface programs, the sky,
    /// particles and both composites; above it also the full surface, shadow and bloom programs).
    void LinkFor(const QualitySettings& quality);

    /// Draws items[order[first]] onwards, `run` items of one mesh that is bound, in one instanced call
    /// (one instance or many). Returns the index count of the mesh.
    int DrawRun(const std::vector<DrawItem>& items, const std::vector<int>& order, size_t first, size_t run);

    uint32_t context = 0; ///< the GpuContext id these belong to
    GlProgram surface, shadow, sky, particle, bright, blur, composite;
    /// Low quality's minimal lit surface program, and the same with its point lights per vertex.
    GlProgram surfaceLow, surfaceLowVertexLit;
    /// The composite without bloom, colour table, vignette or grain.
    GlProgram compositePlain;
    uint32_t emptyVao = 0;
    uint32_t white = 0;
    uint32_t black = 0;
    uint32_t lut = 0;               ///< the colour table, rebuilt when its settings change
    PostEffectSettings lutSettings; ///< what `lut` was built from
    bool lutValid = false;
    RenderTarget scene, shadowMap, bloomA, bloomB;
    /// The point lights' shadow faces, and what each light's faces were last drawn from.
    RenderTarget pointShadowMap;
    std::vector<uint64_t> pointShadowKeys;
    uint32_t instanceVbo = 0;
    uint32_t particleVao = 0, particleVbo = 0, particleIbo = 0;
    int particleCapacity = 0; ///< quads the particle index buffer holds

    // Scratch of the passes, kept so frames do not allocate.
    std::vector<int> opaque, transparent, casters, faceCasters;
    std::vector<float> instanceData;
    std::vector<float> particleVertices;
};
