#pragma once

#include "platform/input/InputFrame.h"
#include "platform/scene/EngineSubsystem.h"

#include <string>
#include <vector>

/// The input layer: named axes, buttons, keys and mouse buttons, merged from every source.
/// Sampled once per frame, at its start; "Down" and "Up" are true only in the frame of the change.
/// Reached with `engine.Subsystems().Get<Input>()`.
class Input final : public EngineSubsystem {
public:
    /// Movement axes are clamped to [-1, 1]; look axes ("Mouse X", "Mouse Y") are not.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const { return GetAxis(name); }
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    bool GetKey(KeyCode key) const { return m_current.keys[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return m_current.keys[Index(key)] && !m_previous.keys[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return !m_current.keys[Index(key)] && m_previous.keys[Index(key)]; }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    int TouchCount() const { return m_current.touchCount; }

    /// Sources are not owned; remove them before they go.
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    /// Reads every source for the new frame.
    void Sample();
    void BeginFrame() override { Sample(); }

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static KeyCode MouseKey(int button);
    static bool ButtonIn(const InputFrame& frame, const std::string& name);

    std::vector<InputSource*> m_sources;
    InputFrame m_current;
    InputFrame m_previous;
};
