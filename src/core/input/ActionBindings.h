#pragma once

#include "core/input/GameAction.h"
#include "core/input/GameAxis.h"
#include "core/input/InputBinding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SettingsStore;

/// The one binding table: the controls that drive each action and named axis. The defaults are in
/// ActionBindings.cpp; each row can be replaced from the settings store under its own key,
/// "Binding.<Name>" with the action's name ("Binding.Interact", "Binding.Run") or the axis's
/// ("Binding.Horizontal", "Binding.Vertical", "Binding.MouseX", "Binding.MouseY").
///
/// A row is written as a comma-separated list of controls (see InputBinding), e.g.
/// "Binding.Interact" = "F,Pad:West,Touch:Interact". On an axis, a key or button reads 1 (or -1 when
/// negated, "-A"). A list that is empty or names something that is no control is malformed: it logs one
/// warning and the row keeps its default.
///
/// An engine asset (`engine.Assets().Get<ActionBindings>()`), holding the defaults until ReadOverrides.
class ActionBindings {
public:
    ActionBindings();

    const std::vector<InputBinding>& Of(GameAction action) const {
        return m_rows[static_cast<size_t>(action)];
    }
    const std::vector<InputBinding>& Of(GameAxis axis) const {
        return m_rows[kGameActionCount + static_cast<size_t>(axis)];
    }

    /// Every row from its override in `store` when there is a well-formed one, else from its default.
    void ReadOverrides(const SettingsStore& store);

    /// Binds `control` (a key, mouse button or pad control) to `action` at once, in place of the row's
    /// controls of the same kind (keyboard and mouse, or pad); the other controls stay. Writes the row to
    /// its key in `store`.
    void Rebind(GameAction action, const InputBinding& control, SettingsStore& store);
    /// The axis's keys (or mouse buttons) become `positive` one way and `negative` the other (right and
    /// left, forward and back, up and down), in place of its keys before; sticks and the rest stay. Writes
    /// the row to its key in `store`.
    void RebindAxisKeys(GameAxis axis, InputBinding positive, InputBinding negative, SettingsStore& store);
    /// "Horizontal", "MouseY": the axis's name in its store key.
    static std::string_view Name(GameAxis axis);
    /// Every row back to its default, its override removed from `store`.
    void ResetToDefaults(SettingsStore& store);
    /// The other actions that share a key, mouse button or pad control with `action`: in play with the
    /// other actions of play, in the menus with the other menu actions (Space jumps in play and accepts in
    /// a menu).
    std::vector<GameAction> ConflictsOf(GameAction action) const;

    /// "Run", "Interact": the action's name in its store key.
    static std::string_view Name(GameAction action);
    /// The controls as a row is written in the settings.
    static std::string Write(const std::vector<InputBinding>& controls);

    /// The controls of a row as written in the settings; nullopt when the list is malformed, with the
    /// first item that is no control in `badItem` when given.
    static std::optional<std::vector<InputBinding>> ParseList(std::string_view text,
                                                              std::string* badItem = nullptr);

private:
    static constexpr size_t kRowCount = kGameActionCount + kGameAxisCount;

    std::array<std::vector<InputBinding>, kRowCount> m_rows;
};
