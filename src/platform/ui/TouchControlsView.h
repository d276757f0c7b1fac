#pragma once

#include "platform/math/Color.h"
#include "platform/scene/EngineSubsystem.h"

class Engine;
class TouchControls;
class UiDrawList;

/// Draws the on-screen touch controls into the UI draw list (UiSystem calls it each frame, after the GUI
/// pass and before the toasts): a translucent stick base with its knob at the stick value, a circle (for a
/// squarish area) or a rounded square per visible button, labelled with the button's name and brighter
/// while held. Hidden controls and the look pad draw nothing; nothing at all while the controls are
/// disabled. Create it with `engine.Subsystems().Get<TouchControlsView>(engine, controls)`.
class TouchControlsView final : public EngineSubsystem {
public:
    static constexpr Color kFillColor{1.0f, 1.0f, 1.0f, 0.18f};
    static constexpr Color kHeldColor{1.0f, 1.0f, 1.0f, 0.4f};
    static constexpr Color kLabelColor{1.0f, 1.0f, 1.0f, 0.9f};
    static constexpr Color kKnobColor{1.0f, 1.0f, 1.0f, 0.45f};
    /// Knob radius as a share of the stick's travel.
    static constexpr float kKnobScale = 0.45f;

    /// `controls` must outlive this view (the engine's assets hold the game's). Makes the UiSystem if
    /// there is none yet.
    TouchControlsView(Engine& engine, TouchControls& controls);

    TouchControls& Controls() const { return m_controls; }

    /// Appends the controls' quads for the engine's screen size.
    void Populate(UiDrawList& out) const;
    /// Appends the controls' quads for a `width` x `height` pixel screen.
    void Populate(UiDrawList& out, int width, int height) const;

private:
    Engine& m_engine;
    TouchControls& m_controls;
};
