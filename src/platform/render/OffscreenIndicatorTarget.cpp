/*
 * Enabling and disabling add and remove the target in the list that OffscreenIndicatorLayer walks.
 */
#include "platform/render/OffscreenIndicatorTarget.h"

#include "platform/render/RenderWorld.h"

void OffscreenIndicatorTarget::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void OffscreenIndicatorTarget::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
