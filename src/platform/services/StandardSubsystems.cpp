/*
 * Creates the standard subsystems by requesting each in turn; the registry keeps creation order,
 * so reordering these calls changes the order of their updates.
 */
#include "platform/services/StandardSubsystems.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/SettingsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/GuiPass.h"

void AddStandardSubsystems(Engine& engine) {
    engine.Subsystems().Get<Input>();
    TweenSystem::Of(engine);
    GuiPass::Of(engine);
    SettingsSystem::Of(engine);
    MainThreadQueue::Of(engine);
}
