#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

enum class LogLevel;

/// Copies every log line into a file while it lives. Lines logged before Open are kept in memory and
/// written first, so a run that never opens its log (a failed start) leaves no file behind. A file that
/// cannot be opened leaves logging to the console only.
class LogFile {
public:
    /// Lines kept before Open; later ones are dropped.
    static constexpr size_t kMaxKeptLines = 1000;

    explicit LogFile(std::string path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Creates the folder and the file (truncated), then writes the kept lines. False when it cannot.
    bool Open();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }

    /// `$XDG_STATE_HOME/wickmaw/wickmaw.log`, or `~/.local/state/wickmaw/wickmaw.log`; empty when neither
    /// variable gives an absolute path.
    static std::string DefaultPath();

private:
    void Write(LogLevel level, const std::string& text);

    std::string m_path;
    std::FILE* m_file = nullptr;
    int m_sink = 0;
    std::vector<std::pair<LogLevel, std::string>> m_kept;
};
