#pragma once

/// What the player does with a button, whatever the device. In play: run (held), jump, interact, whistle,
/// fire, zoom, hint, pause. In the menus: submit (accept the focused control), cancel (back out), the four
/// directions that move the focus (and move a slider left and right), and the next and previous control in
/// order.
enum class GameAction {
    Run,
    Jump,
    Interact,
    Whistle,
    Fire,
    Zoom,
    Hint,
    Pause,
    Submit,
    Cancel,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    MenuNext,
    MenuPrevious,
    Count
};

constexpr int kGameActionCount = static_cast<int>(GameAction::Count);

/// The menus' actions, from Submit on; they share keys with the actions of play without clashing.
constexpr bool IsMenuAction(GameAction action) { return action >= GameAction::Submit && action < GameAction::Count; }
