#pragma once

#include "platform/scene/Behaviour.h"

#include <string>
#include <vector>

struct WindowEvent;

/// A one-line console for the authoring commands, in debug builds. The backquote key opens and closes
/// it (Escape closes it too); typed text goes to its line, Return runs "OBJECT COMMAND" on the loaded
/// scene and lists what changed ("help" lists the commands). While it is open it takes every key, and
/// the frame-time line (an FPSDisplay on the same object, if any) shows above it.
class DeveloperConsole final : public Behaviour {
public:
    /// Output lines drawn under the line being typed.
    static constexpr size_t kShownLines = 10;

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open);
    /// A key or text event from the window; true when the console took it.
    bool Handle(const WindowEvent& event);
    /// Runs a line as if typed and entered.
    void Submit(const std::string& line);
    /// The line being typed.
    const std::string& Line() const { return m_line; }
    /// Everything shown so far, oldest first (the typed lines echoed with "> ").
    const std::vector<std::string>& Output() const { return m_output; }

    void Awake() override;
    void OnGui(ImmediateGui& gui) override;

private:
    void Print(std::string line);
    void EraseLastCharacter();

    bool m_open = false;
    std::string m_line;
    std::vector<std::string> m_output;
};
