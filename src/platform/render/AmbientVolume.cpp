/*
 * Joins the volume's render world on enable and leaves it on disable.
 */
#include "platform/render/AmbientVolume.h"

#include "platform/render/RenderWorld.h"

void AmbientVolume::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void AmbientVolume::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
