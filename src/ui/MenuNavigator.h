#pragma once

#include "platform/scene/Behaviour.h"

#include <array>

/// Drives the UI's focus from the menu actions of the binding table, in every scene (it lives with the
/// scene-spanning managers): the four directions (held, they repeat), next and previous, submit, and
/// cancel for a card's close button. The screens' own handlers back out on cancel; this only covers the
/// controls that stand for it. Keys wait while a control listens for one of its own.
class MenuNavigator : public Behaviour {
public:
    /// Held this long, a direction repeats, then every kRepeatSeconds (unscaled: menus run paused).
    static constexpr double kRepeatDelaySeconds = 0.4;
    static constexpr double kRepeatSeconds = 0.1;

    void Update() override;

private:
    static constexpr int kDirections = 4;
    /// True in the frame direction `index` goes down and at each repeat while it stays held.
    bool Fires(int index, bool held, bool down, double now);

    std::array<double, kDirections> m_repeatAt{};
};
