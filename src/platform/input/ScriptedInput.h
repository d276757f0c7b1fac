#pragma once

#include "platform/input/InputFrame.h"

#include <map>
#include <string>

/// Input driven by scripts and tests: keys, buttons and axes held until released.
class ScriptedInput final : public InputSource {
public:
    /// Holds a key ("F"), a virtual button ("Jump"), an axis ("Horizontal") or a pad button or axis
    /// ("Pad:South", "Pad:LeftY") at `value`.
    /// Returns false when the name is none of these.
    bool Hold(const std::string& name, float value = 1.0f);
    void Release(const std::string& name);
    void ReleaseAll() { m_held.clear(); m_touches = 0; }
    void SetTouches(int count) { m_touches = count; }

    void Contribute(InputFrame& frame) override;

private:
    std::map<std::string, float> m_held;
    int m_touches = 0;
};
