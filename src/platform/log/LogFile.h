#pragma once

#include <cstdio>
#include <string>

/// Copies every log line into a file while it lives (truncated at open). A file that cannot be
/// opened leaves logging to the console only.
class LogFile {
public:
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }

    /// `$XDG_STATE_HOME/wickmaw/wickmaw.log`, or `~/.local/state/wickmaw/wickmaw.log`; empty when neither
    /// variable gives an absolute path.
    static std::string DefaultPath();

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    int m_sink = 0;
};
