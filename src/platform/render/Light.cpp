/*
 * Enabling adds the light to its render world; disabling removes it.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

void Light::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void Light::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
