/*
 * Edits, runs and draws the console's text. Window events enter through Handle, which changes the
 * line being typed or passes it to Submit; Submit splits it into object and command, runs it
 * through AuthorCommands and stores the answer with Print. OnGui draws the newest part of that
 * output with the typed line below it. The open flag decides both whether events are taken from
 * the game and whether anything is drawn.
 */
#include "app/DeveloperConsole.h"

#include "app/AuthorCommands.h"
#include "app/ScriptCalls.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/window/WindowEvent.h"
#include "ui/FPSDisplay.h"

#include <algorithm>

namespace {
// Physical keys (USB HID usage numbers, as the window reports them).
constexpr int kBackquote = 53;
constexpr int kReturn = 40;
constexpr int kKeypadEnter = 88;
constexpr int kBackspace = 42;
constexpr int kEscape = 41;
constexpr size_t kKeptLines = 200;

std::string Trimmed(const std::string& s) {
    // For "  a b " the first index is 2 and the last is 4, which gives a length of 3. The second
    // search cannot fail once the first has found a character.
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}
} // namespace

// Goes through SetOpen so that the frame-time display is switched off along with the console.
void DeveloperConsole::Awake() { SetOpen(false); }

void DeveloperConsole::SetOpen(bool open) {
    m_open = open;
    if (FPSDisplay* fps = GetComponent<FPSDisplay>()) fps->SetEnabled(open);
}

bool DeveloperConsole::Handle(const WindowEvent& e) {
    bool down = e.type == WindowEventType::KeyDown;
    // Tested before the open check, because this key must work in both states. Repeats are left
    // out, or holding the key would flip the console open and shut.
    if (down && !e.repeat && e.scancode == kBackquote) {
        SetOpen(!m_open);
        return true;
    }
    if (!m_open) return false;
    if (e.type == WindowEventType::TextInput) {
        // The toggle key's own character is not part of a command.
        for (char c : e.text)
            if (c != '`') m_line += c;
    } else if (down && (e.scancode == kReturn || e.scancode == kKeypadEnter)) {
        // The line is copied and cleared first, so the entry is already empty while the command
        // runs.
        std::string line = m_line;
        m_line.clear();
        Submit(line);
    } else if (down && e.scancode == kBackspace) {
        EraseLastCharacter();
    } else if (down && e.scancode == kEscape) {
        SetOpen(false);
    }
    return true;
}

void DeveloperConsole::EraseLastCharacter() {
    // Back over UTF-8 continuation bytes to the start of the last character.
    while (!m_line.empty() && (static_cast<unsigned char>(m_line.back()) & 0xC0) == 0x80) m_line.pop_back();
    // For a two-byte character such as C3 A9, the loop removes A9 and this removes C3. An empty
    // line stays empty.
    if (!m_line.empty()) m_line.pop_back();
}

void DeveloperConsole::Submit(const std::string& typed) {
    std::string line = Trimmed(typed);
    if (line.empty()) return;
    Print("> " + line);
    // Splitting at the last blank lets object names contain blanks: "Big Door Door.Open" means the
    // object "Big Door" and the command "Door.Open". The line is trimmed, so the command part is
    // never empty.
    size_t split = line.find_last_of(" \t");
    if (split == std::string::npos) {
        std::string commands;
        for (const std::string& name : ScriptCalls::Commands()) commands += " " + name;
        Print(line == "help" ? "commands:" + commands : "type OBJECT COMMAND, or help");
        return;
    }
    AuthorCommands::Outcome outcome =
        AuthorCommands::Run(Engine::Current(), Trimmed(line.substr(0, split)), line.substr(split + 1));
    for (std::string& change : outcome.lines) Print(std::move(change));
    if (outcome.status == AuthorCommands::Status::Done && outcome.lines.empty()) Print("nothing changed");
}

void DeveloperConsole::Print(std::string line) {
    m_output.push_back(std::move(line));
    // Drops the oldest lines beyond the limit; with 201 stored, exactly one goes.
    if (m_output.size() > kKeptLines) m_output.erase(m_output.begin(), m_output.end() - kKeptLines);
}

void DeveloperConsole::OnGui(ImmediateGui& gui) {
    if (!m_open) return;
    Engine& engine = Engine::Current();
    float width = static_cast<float>(engine.ScreenWidth());
    // Below the frame-time strip, in a text size that stays readable on small windows.
    int strip = (engine.ScreenHeight() * 2) / 100;
    // At a height of 1080 the strip and the text are both 21 pixels; at 480 the strip is 9 but the
    // text stays at 14.
    int size = std::max(strip, 14);
    float lineHeight = static_cast<float>(size) * 1.3f;
    size_t shown = std::min(m_output.size(), kShownLines);
    float top = static_cast<float>(strip);
    // One line more than the output shown, for the typed line, plus 8 pixels that leave a margin
    // of 4 above the text.
    gui.DrawTexture(Rect(0.0f, top, width, lineHeight * static_cast<float>(shown + 1) + 8.0f), "",
                    Color(0.0f, 0.0f, 0.0f, 0.75f));
    GuiStyle style;
    style.fontSize = size;
    style.textColor = Color(0.85f, 0.95f, 0.85f, 1.0f);
    float y = top + 4.0f;
    // With 25 lines stored this draws 15 to 24, newest last. It leaves y at the row for the typed
    // line.
    for (size_t i = m_output.size() - shown; i < m_output.size(); ++i, y += lineHeight)
        gui.Label(Rect(8.0f, y, width - 16.0f, lineHeight), m_output[i], style);
    style.textColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    gui.Label(Rect(8.0f, y, width - 16.0f, lineHeight), "> " + m_line + "_", style);
}
