#pragma once

#include "platform/input/KeyCode.h"

#include <array>
#include <map>
#include <set>
#include <string>

/// What the input sources report for one frame, merged.
struct InputFrame {
    std::array<bool, kKeyCodeCount> keys{};
    /// Axis values by name ("Horizontal", "Mouse X"); sources add to them.
    std::map<std::string, float> axes;
    /// Virtual buttons held by name ("Jump").
    std::set<std::string> buttons;
    int touchCount = 0;

    void SetKey(KeyCode key, bool down) { keys[static_cast<size_t>(key)] = keys[static_cast<size_t>(key)] || down; }
    void AddAxis(const std::string& name, float value) { axes[name] += value; }
};

/// A device or a script feeding the input layer.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Adds this source's state to `frame`; called once per frame before behaviours run.
    virtual void Contribute(InputFrame& frame) = 0;
};
