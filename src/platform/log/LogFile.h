#pragma once

#include <cstdio>
#include <string>

/// Copies every log line into a file while it lives. The file of the run before is kept beside it as
/// `<file>.1`. Each running game holds a lock on its file (`<file>.lock`), so a second game started
/// alongside writes `wickmaw.2.log` (and so on) instead of mixing its lines into the first one's. A
/// file that cannot be opened leaves logging to the console only.
class LogFile {
public:
    /// `path` is the first game's file, `.../wickmaw.log`.
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    /// The file this game writes (empty when none).
    const std::string& Path() const { return m_path; }

    /// `$XDG_STATE_HOME/wickmaw/wickmaw.log`, or `~/.local/state/wickmaw/wickmaw.log`; empty when neither
    /// variable gives an absolute path.
    static std::string DefaultPath();

    /// Most games that each get their own file at once.
    static constexpr int kMaxFiles = 8;

private:
    /// Takes `path`'s lock and, when no other game holds it, keeps the old file as `.1` and opens a new one.
    bool Claim(const std::string& path);

    std::string m_path;
    std::FILE* m_file = nullptr;
    int m_lock = -1;
    int m_sink = 0;
};
