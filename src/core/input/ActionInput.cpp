/*
 * Answers the game's input questions by reading the current and previous input frames through the
 * binding table. Of builds the view: it copies in the look options, then brings the Run latch up
 * to the frame before anyone reads it. After that a toggled action takes Held, Down and Up from
 * its latch, and the others compare the two frames. The view holds references to the input,
 * bindings and latches, so it must not outlive them.
 */
#include "core/input/ActionInput.h"

#include "core/PlayerSettings.h"
#include "core/input/ActionBindings.h"
#include "core/input/ActionLatches.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace {
// Squared, keeping the sign: half tilt turns at a quarter of the rate.
float LookResponse(float v) { return v * std::fabs(v); }
} // namespace

ActionInput ActionInput::Of(Engine& engine) {
    ActionInput input(engine.Subsystems().Get<Input>(), engine.Assets().Get<ActionBindings>(),
                      engine.Time().UnscaledDeltaTime());
    const PlayerSettings& settings = PlayerSettings::Of(engine);
    input.SetLookOptions(settings.Get(PlayerSettings::Value::PadLookSpeed),
                         settings.On(PlayerSettings::Value::InvertY));
    ActionLatches& latches = engine.Assets().Get<ActionLatches>();
    if (settings.Toggles(PlayerSettings::Value::RunMode)) {
        // Needs RawDown, since Down of a toggled action answers from the very latch being updated
        // here.
        latches.Sample(GameAction::Run, input.RawDown(GameAction::Run), engine.Time().FrameCount());
        input.SetToggled(GameAction::Run, latches);
    } else {
        // Without this, a run latched on earlier would come back when toggling is switched on
        // again.
        latches.Clear(GameAction::Run);
    }
    return input;
}

void ActionInput::SetToggled(GameAction action, ActionLatches& latches) {
    m_latches = &latches;
    // One bit per action, so the mask has room for 32 actions.
    m_toggled |= 1u << static_cast<int>(action);
}

void ActionInput::Release(GameAction action) const {
    if (Toggled(action)) m_latches->Release(action);
}

bool ActionInput::HeldIn(const InputFrame& frame, GameAction action) const {
    const std::vector<InputBinding>& controls = m_bindings.Of(action);
    return std::any_of(controls.begin(), controls.end(),
                       [&frame](const InputBinding& c) { return c.Held(frame); });
}

bool ActionInput::Held(GameAction action) const {
    return Toggled(action) ? m_latches->On(action) : HeldIn(m_input.Current(), action);
}

bool ActionInput::RawDown(GameAction action) const {
    // The row acts as one control: with LeftShift already held, pressing Pad:LeftShoulder is no
    // new press.
    return HeldIn(m_input.Current(), action) && !HeldIn(m_input.Previous(), action);
}

bool ActionInput::Down(GameAction action) const {
    return Toggled(action) ? m_latches->TurnedOn(action) : RawDown(action);
}

bool ActionInput::Up(GameAction action) const {
    if (Toggled(action)) return m_latches->TurnedOff(action);
    return !HeldIn(m_input.Current(), action) && HeldIn(m_input.Previous(), action);
}

float ActionInput::Axis(GameAxis axis) const {
    const std::vector<InputBinding>& controls = m_bindings.Of(axis);
    // Inverting the sum covers mouse, stick and touch alike.
    if (axis == GameAxis::MouseY) return m_invertY ? -LookAxis(controls) : LookAxis(controls);
    if (axis == GameAxis::Scroll) return ScrollAxis(controls);
    return axis == GameAxis::MouseX ? LookAxis(controls) : MoveAxis(controls);
}

float ActionInput::MoveAxis(const std::vector<InputBinding>& controls) const {
    const InputFrame& frame = m_input.Current();
    // Keys and buttons count once each way however many are held; analog controls add up.
    bool positive = false, negative = false;
    float analog = 0.0f;
    for (const InputBinding& c : controls) {
        float v = c.Value(frame);
        if (!c.IsDigital()) analog += v;
        else if (v > 0.0f) positive = true;
        else if (v < 0.0f) negative = true;
    }
    // A and D together give 0; D with the stick at 0.5 gives 1.5, clamped to 1.
    float digital = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    return std::clamp(digital + analog, -1.0f, 1.0f);
}

float ActionInput::LookAxis(const std::vector<InputBinding>& controls) const {
    const InputFrame& frame = m_input.Current();
    float look = 0.0f;
    for (const InputBinding& c : controls) {
        float v = c.Value(frame);
        // A stick at 0.5 responds with 0.25, which at 100 a second over a 0.02 second frame adds
        // 0.5. Only positions are scaled by time, so their turn does not depend on the frame rate.
        float turn = c.IsPosition() ? LookResponse(v) * kStickLookRate * m_frameSeconds : v;
        look += c.device == InputBinding::Device::PadAxis ? turn * m_padLookSpeed : turn;
    }
    return look;
}

float ActionInput::ScrollAxis(const std::vector<InputBinding>& controls) const {
    const InputFrame& now = m_input.Current();
    const InputFrame& before = m_input.Previous();
    float steps = 0.0f;
    for (const InputBinding& c : controls) {
        const float v = c.Value(now);
        if (!c.IsPosition()) steps += v;
        else if (std::fabs(v) > 0.5f && std::fabs(c.Value(before)) <= 0.5f) steps += v > 0.0f ? 1.0f : -1.0f;
    }
    return steps;
}
