#pragma once

#include "platform/input/InputDevice.h"
#include "platform/input/InputFrame.h"
#include "platform/scene/EngineSubsystem.h"

#include <string>
#include <vector>

/// The input layer: raw device state (keys, mouse buttons and motion, pads, the on-screen controls) and the
/// named axes and buttons scripts hold, merged from every source. What any of it means is the game's to say.
/// Sampled once per frame, at its start; "Down" and "Up" are true only in the frame of the change.
/// Reached with `engine.Subsystems().Get<Input>()`.
class Input final : public EngineSubsystem {
public:
    const InputFrame& Current() const { return m_current; }
    /// The frame before, for edges.
    const InputFrame& Previous() const { return m_previous; }

    /// A named axis as the sources report it, unclamped; 0 when nobody holds it.
    float GetAxis(const std::string& name) const { return m_current.Axis(name); }
    bool GetButton(const std::string& name) const { return m_current.Button(name); }
    bool GetButtonDown(const std::string& name) const {
        return m_current.Button(name) && !m_previous.Button(name);
    }
    bool GetButtonUp(const std::string& name) const {
        return !m_current.Button(name) && m_previous.Button(name);
    }
    bool GetKey(KeyCode key) const { return m_current.Key(key); }
    bool GetKeyDown(KeyCode key) const { return m_current.Key(key) && !m_previous.Key(key); }
    bool GetKeyUp(KeyCode key) const { return !m_current.Key(key) && m_previous.Key(key); }
    int TouchCount() const { return m_current.touchCount; }
    /// The device of the latest key or button press, mouse motion, stick push or finger; None until then.
    /// Script-held named axes and buttons change nothing.
    InputDevice LastDevice() const { return m_lastDevice; }

    /// Sources are not owned; remove them before they go.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    /// Reads every source for the new frame.
    void Sample();
    void BeginFrame() override { Sample(); }

private:
    /// The device used in the frame just sampled, or None.
    InputDevice DeviceUsed() const;

    std::vector<InputSource*> m_sources;
    InputFrame m_current;
    InputFrame m_previous;
    InputDevice m_lastDevice = InputDevice::None;
};
