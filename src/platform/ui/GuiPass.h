#pragma once

#include "platform/scene/EngineSubsystem.h"
#include "platform/ui/RecordingGui.h"

class Engine;
class ImmediateGui;

/// The immediate-mode GUI pass of the render phase: starts a pass on the current GUI and hands it to
/// every behaviour's OnGui. The current GUI is the built-in recorder until another is set.
class GuiPass final : public EngineSubsystem {
public:
    explicit GuiPass(Engine& engine) : m_engine(engine) {}

    /// The engine's GUI pass, created on first use.
    static GuiPass& Of(Engine& engine);

    ImmediateGui& Gui() { return *m_gui; }
    /// Not owned; nullptr goes back to the built-in recorder.
    void SetGui(ImmediateGui* gui) { m_gui = gui ? gui : &m_recorder; }
    /// The calls of the latest pass that reached the recorder (headless runs and tests read them).
    RecordingGui& Recorder() { return m_recorder; }

    void DrawGui() override;

private:
    Engine& m_engine;
    RecordingGui m_recorder;
    ImmediateGui* m_gui = &m_recorder;
};
