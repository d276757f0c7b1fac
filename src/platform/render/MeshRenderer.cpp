/*
 * Enabling adds the renderer to its render world; disabling takes it out again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderWorld.h"

void MeshRenderer::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void MeshRenderer::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
