#pragma once

/// What the player does with a button, whatever the device: run (held), jump, interact, whistle, fire,
/// zoom, hint, pause, and submit (the menu's accept).
enum class GameAction { Run, Jump, Interact, Whistle, Fire, Zoom, Hint, Pause, Submit, Count };

constexpr int kGameActionCount = static_cast<int>(GameAction::Count);
