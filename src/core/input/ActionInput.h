#pragma once

#include "core/input/GameAction.h"
#include "core/input/GameAxis.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <vector>

class ActionBindings;
class ActionLatches;
class Engine;
class Input;
struct InputBinding;
struct InputFrame;

/// What the game asks of the input: each action held, pressed (Down) or released (Up) in this frame, and
/// the named axes, read from the input layer through the binding table. A view of one frame; make one
/// where it is needed.
///
/// On the look axes, a position control (the right stick, or a key bound there) turns at kStickLookRate
/// when fully over, through a squared response so small tilts aim finely; mouse motion and look-pad drags
/// add as they are. Movement axes are clamped to -1..1; the look axes are not. On the scroll axis the wheel
/// adds its steps, and a key or button counts one step in the frame it goes down.
class ActionInput {
public:
    /// Look units per second with the stick fully over: 180 degrees a second at the default sensitivity
    /// of 1.8 degrees per unit, about what a brisk mouse turn gives.
    static constexpr float kStickLookRate = 100.0f;

    /// `frameSeconds`: the frame's unscaled length, for the stick's look rate.
    ActionInput(const Input& input, const ActionBindings& bindings, float frameSeconds)
        : m_input(input), m_bindings(bindings), m_frameSeconds(frameSeconds) {}
    /// The engine's input layer and binding table over its current frame.
    static ActionInput Of(Engine& engine);

    bool Held(GameAction action) const;
    bool Down(GameAction action) const;
    bool Up(GameAction action) const;
    float Axis(GameAxis axis) const;
    /// ("Horizontal", "Vertical").
    Vector2 Move() const { return Vector2(Axis(GameAxis::Horizontal), Axis(GameAxis::Vertical)); }
    /// ("Mouse X", "Mouse Y").
    Vector2 Look() const { return Vector2(Axis(GameAxis::MouseX), Axis(GameAxis::MouseY)); }
    /// The player's look settings (Of takes them from PlayerSettings): pad turns scaled by `padLookSpeed`,
    /// "Mouse Y" negated by `invertY`.
    void SetLookOptions(float padLookSpeed, bool invertY) {
        m_padLookSpeed = padLookSpeed;
        m_invertY = invertY;
    }
    /// Reads `action` from its latch in `latches` (Of does it for the actions the settings toggle).
    void SetToggled(GameAction action, ActionLatches& latches);
    /// A toggled action's latch lets go (it reads Up in the next frame); a held action is left alone.
    void Release(GameAction action) const;

private:
    bool HeldIn(const InputFrame& frame, GameAction action) const;
    bool RawDown(GameAction action) const;
    bool Toggled(GameAction action) const { return m_latches && (m_toggled >> static_cast<int>(action) & 1u); }
    float MoveAxis(const std::vector<InputBinding>& controls) const;
    float LookAxis(const std::vector<InputBinding>& controls) const;
    float ScrollAxis(const std::vector<InputBinding>& controls) const;

    const Input& m_input;
    const ActionBindings& m_bindings;
    float m_frameSeconds;
    float m_padLookSpeed = 1.0f;
    bool m_invertY = false;
    ActionLatches* m_latches = nullptr;
    uint32_t m_toggled = 0;
};
