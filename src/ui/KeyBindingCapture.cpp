/*
 * Rebinds an action or an axis to the next control the player presses. Listen and ListenAxis
 * choose the target and BeginListening takes hold of the UI focus; from the following frame Update
 * looks for a fresh press and hands it to ActionBindings together with the settings store. An
 * action needs one press, an axis two keys, one for each way. Each ending, whether bound,
 * cancelled or disabled, goes through Stop, which releases the focus and redraws the rows. Both
 * starters call Stop first, so an action and an axis are never awaited together.
 */
#include "ui/KeyBindingCapture.h"

#include "core/input/ActionBindings.h"
#include "platform/input/Input.h"
#include "platform/input/PadFeedback.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"

#include <string>

namespace {
constexpr Color kPlainColor{0.93f, 0.89f, 0.82f, 1.0f};
constexpr Color kClashColor{0.95f, 0.32f, 0.22f, 1.0f};
constexpr Color kWaitingColor{0.96f, 0.71f, 0.33f, 1.0f};

Engine& CurrentEngine() { return Engine::Current(); }
ActionBindings& Bindings() { return CurrentEngine().Assets().Get<ActionBindings>(); }

// Shows the first keyboard and the first pad binding, with "-" where there is none; further
// bindings are left out. Each action sharing a control is added at the end as "(also NAME)".
std::string RowText(GameAction action) {
    const ActionBindings& bindings = Bindings();
    const PadStyle style = CurrentEngine().Assets().Get<PadFeedback>().style;
    std::string keyboard = "-", pad = "-";
    for (const InputBinding& c : bindings.Of(action)) {
        if (c.IsKeyboard() && keyboard == "-") keyboard = c.Shown();
        if (c.IsPad() && pad == "-") pad = c.Shown(style);
    }
    std::string text = keyboard + "   |   " + pad;
    for (GameAction other : bindings.ConflictsOf(action))
        text += "   (also " + std::string(ActionBindings::Name(other)) + ")";
    return text;
}

std::string AxisText(GameAxis axis) {
    std::string first = "-", other = "-", pad = "-";
    const PadStyle style = CurrentEngine().Assets().Get<PadFeedback>().style;
    for (const InputBinding& c : Bindings().Of(axis)) {
        // Inverted bindings fill the second keyboard place, the others the first.
        std::string& way = c.inverted ? other : first;
        if (c.IsKeyboard() && way == "-") way = c.Shown();
        if (c.IsPad() && pad == "-") {
            // The pad column stands for the whole axis, so the inversion is cleared on a copy and
            // the binding itself stays as it is.
            InputBinding plain = c;
            plain.inverted = false;
            pad = plain.Shown(style);
        }
    }
    return first + " / " + other + "   |   " + pad;
}
} // namespace

void KeyBindingCapture::ListenAxis(GameAxis axis) {
    // Ends any earlier wait, which also forgets a first key already given for another axis.
    Stop();
    m_listeningAxis = axis;
    BeginListening();
}

void KeyBindingCapture::BeginListening() {
    // The key or button that chose the row is not the one to bind.
    m_listenFrame = CurrentEngine().Time().FrameCount();
    // Held until Stop releases it.
    UiFocus::Of(CurrentEngine()).SetHeld(true);
    Refresh();
}

// The first call only remembers its key; the second binds both, the first key for the plain way
// and this one for the inverted way. Until then the bindings are untouched, so cancelling halfway
// changes nothing. Holding the first key does not count as the second, since Pressed wants a new
// press.
void KeyBindingCapture::TakeAxisKey(const InputBinding& key) {
    if (!m_firstWay) {
        m_firstWay = key;
        RefreshAxisRows();
        return;
    }
    Engine& engine = CurrentEngine();
    const GameAxis axis = *m_listeningAxis;
    Bindings().RebindAxisKeys(axis, *m_firstWay, key, SettingsSystem::Of(engine).Store());
    const std::string storeKey = "Binding." + std::string(ActionBindings::Name(axis));
    Log::Info("Menu: " + storeKey + " = \"" + SettingsSystem::Of(engine).Store().GetString(storeKey) + "\"");
    // With key texts D and A the value reads "D,-A". This has to come before Stop, which clears
    // m_firstWay.
    engine.Trace().Emit("setting", {{"key", storeKey}, {"value", m_firstWay->Text() + ",-" + key.Text()}});
    Stop();
}

void KeyBindingCapture::RefreshAxisRows() {
    for (const AxisRow& row : axisRows) {
        Text* text = row.controls.Get();
        if (!text) continue;
        const bool waiting = m_listeningAxis == row.axis;
        text->SetText(!waiting ? AxisText(row.axis) : m_firstWay ? kWaitingOtherWay : kWaitingFirstWay);
        text->SetColor(waiting ? kWaitingColor : kPlainColor);
    }
}

void KeyBindingCapture::Listen(GameAction action) {
    Stop();
    m_listening = action;
    BeginListening();
}

void KeyBindingCapture::ResetToDefaults() {
    Stop();
    Bindings().ResetToDefaults(SettingsSystem::Of(CurrentEngine()).Store());
    CurrentEngine().Trace().Emit("setting", {{"key", "Binding"}, {"value", "defaults"}});
    // Stop redraws only if a row was waiting, and does so before the defaults are back, so the
    // rows are drawn again here.
    Refresh();
}

void KeyBindingCapture::Refresh() {
    for (const Row& row : rows) {
        Text* text = row.controls.Get();
        if (!text) continue;
        if (m_listening == row.action) {
            text->SetText(kWaiting);
            text->SetColor(kWaitingColor);
            continue;
        }
        text->SetText(RowText(row.action));
        // The clash colour marks an action whose control another action also uses, matching the
        // "(also ...)" text.
        text->SetColor(Bindings().ConflictsOf(row.action).empty() ? kPlainColor : kClashColor);
    }
    RefreshAxisRows();
}

bool KeyBindingCapture::IsBusy() const {
    // Stays true for the rest of the frame in which listening ended, so a caller asking later in
    // that frame does not act on the same press, such as the Escape that cancelled.
    return m_listening || m_listeningAxis || m_stoppedFrame == CurrentEngine().Time().FrameCount();
}

// Finds a control that is down now and was up the frame before. Keys are tried first, then pad
// buttons, then triggers, and the first match wins when several go down together. Stick movement
// is not looked at. Key code 0 is skipped.
std::optional<InputBinding> KeyBindingCapture::Pressed(const InputFrame& now, const InputFrame& before) {
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        if (now.Key(key) && !before.Key(key)) return InputBinding::Parse(KeyName(key));
    }
    for (int b = 0; b < kPadButtonCount; ++b) {
        const PadButton button = static_cast<PadButton>(b);
        InputBinding control;
        control.device = InputBinding::Device::PadButton;
        control.code = b;
        if (now.Pad(button) && !before.Pad(button)) return control;
    }
    for (PadAxis trigger : {PadAxis::TriggerLeft, PadAxis::TriggerRight}) {
        InputBinding control;
        control.device = InputBinding::Device::PadAxis;
        control.code = static_cast<int>(trigger);
        // A trigger counts as pressed when it crosses the halfway point: 0.4 to 0.6 does, 0.6 to
        // 0.8 does not.
        if (now.Pad(trigger) > 0.5f && before.Pad(trigger) <= 0.5f) return control;
    }
    return std::nullopt;
}

void KeyBindingCapture::Update() {
    Engine& engine = CurrentEngine();
    if ((!m_listening && !m_listeningAxis) || m_listenFrame == engine.Time().FrameCount()) return;
    const Input& input = engine.Subsystems().Get<Input>();
    std::optional<InputBinding> pressed = Pressed(input.Current(), input.Previous());
    if (!pressed) return;
    // Escape cancels the wait for actions and axes alike, so it cannot be bound here.
    if (pressed->IsKeyboard() && static_cast<KeyCode>(pressed->code) == KeyCode::Escape) {
        Stop();
        return;
    }
    if (m_listeningAxis) {
        // The sticks stay on the axes: keys and mouse buttons are taken, and a pad's button cancels.
        if (pressed->IsKeyboard()) TakeAxisKey(*pressed);
        else Stop();
        return;
    }
    const GameAction action = *m_listening;
    // Passing the store lets the log line below read back the value held under the binding's key.
    Bindings().Rebind(action, *pressed, SettingsSystem::Of(engine).Store());
    const std::string key = "Binding." + std::string(ActionBindings::Name(action));
    Log::Info("Menu: " + key + " = \"" + SettingsSystem::Of(engine).Store().GetString(key) + "\"");
    engine.Trace().Emit("setting", {{"key", key}, {"value", pressed->Text()}});
    Stop();
}

void KeyBindingCapture::OnDisable() {
    // Otherwise closing the menu during a wait would leave the focus held.
    if (m_listening || m_listeningAxis) Stop();
}

void KeyBindingCapture::Stop() {
    // Read before the resets, which would hide it. A call with nothing awaited ends early, leaving
    // the focus and the stopped frame alone.
    const bool wasListening = m_listening || m_listeningAxis;
    m_listening.reset();
    m_listeningAxis.reset();
    m_firstWay.reset();
    if (!wasListening) return;
    m_stoppedFrame = CurrentEngine().Time().FrameCount();
    UiFocus::Of(CurrentEngine()).SetHeld(false);
    // Comes after the resets, so the row shows its binding again and not the waiting text.
    Refresh();
}
