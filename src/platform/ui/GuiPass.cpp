/*
 * Begins a pass on the current GUI before the engine draws into it.
 */
#include "platform/ui/GuiPass.h"

#include "platform/scene/Engine.h"

GuiPass& GuiPass::Of(Engine& engine) {
    return engine.Subsystems().Get<GuiPass>(engine);
}

void GuiPass::DrawGui() {
    m_gui->BeginPass();
    m_engine.RunGuiPass(*m_gui);
}
