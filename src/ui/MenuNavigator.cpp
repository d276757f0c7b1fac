/*
 * Polls the menu actions each frame and turns them into focus moves, steps, submits and cancels.
 * Fires decides when a held direction counts again, with a separate timer for each direction.
 */
#include "ui/MenuNavigator.h"

#include "core/input/ActionInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiFocus.h"

namespace {
// A row's position is also its index into m_repeatAt.
constexpr std::array<std::pair<GameAction, UiFocus::Direction>, 4> kDirectionActions = {{
    {GameAction::MenuUp, UiFocus::Direction::Up},
    {GameAction::MenuDown, UiFocus::Direction::Down},
    {GameAction::MenuLeft, UiFocus::Direction::Left},
    {GameAction::MenuRight, UiFocus::Direction::Right},
}};
} // namespace

bool MenuNavigator::Fires(int index, bool held, bool down, double now) {
    double& repeatAt = m_repeatAt[size_t(index)];
    if (down) {
        repeatAt = now + kRepeatDelaySeconds;
        return true;
    }
    if (!held || now < repeatAt) return false;
    // Pressed at 10.0, a direction fires then, at 10.4 and at 10.5. If a long frame delays the
    // 10.4 repeat to 10.75, it fires once and the next is due at 10.85, so missed repeats don't
    // pile up.
    repeatAt += kRepeatSeconds;
    if (repeatAt < now) repeatAt = now + kRepeatSeconds;
    return true;
}

void MenuNavigator::Update() {
    Engine& engine = Engine::Current();
    UiFocus& focus = UiFocus::Of(engine);
    if (focus.Held() || !focus.AnyInReach()) return;
    const ActionInput input = ActionInput::Of(engine);
    const double now = engine.Time().UnscaledTime();
    for (int i = 0; i < kDirections; ++i) {
        const auto [action, direction] = kDirectionActions[size_t(i)];
        if (Fires(i, input.Held(action), input.Down(action), now)) focus.Move(direction);
    }
    if (input.Down(GameAction::MenuPrevious)) focus.Step(true);
    else if (input.Down(GameAction::MenuNext)) focus.Step(false);
    if (input.Down(GameAction::Submit)) focus.Submit();
    if (input.Down(GameAction::Cancel)) focus.Cancel();
}
