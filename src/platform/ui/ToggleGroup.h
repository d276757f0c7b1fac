#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

class Toggle;

/// Keeps at most one of its toggles on; unless switching off is allowed, the one that is on stays on when
/// clicked.
class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    /// The first member that is on, or nullptr.
    Toggle* ActiveToggle() const;
    /// Turns every member off (with notification).
    void SetAllTogglesOff();

    // Toggle side.
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    /// `toggle` was switched on: the others go off.
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};
