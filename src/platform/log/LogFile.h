#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

enum class LogLevel;

/// Copies every log line into a file while it lives. Lines logged before Open are kept in memory and
/// written first, so a run that never opens its log (a failed start) leaves no file behind. The file of
/// the run before is kept beside it as `<file>.1`. Each running game holds a lock on its file
/// (`<file>.lock`), so a second game started alongside writes `wickmaw.2.log` (and so on) instead of
/// mixing its lines into the first one's. A file that cannot be opened leaves logging to the console only; one that
/// stops taking lines (a full disk) is reported once on stderr.
class LogFile {
public:
    /// Lines kept before Open; later ones are dropped.
    static constexpr size_t kMaxKeptLines = 1000;

    /// `path` is the first game's file, `.../wickmaw.log`.
    explicit LogFile(std::string path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Creates the folder, keeps the old file as `.1`, opens a new one (or the next free game's), then
    /// writes the kept lines. False when it cannot.
    bool Open();
    bool IsOpen() const { return m_file != nullptr; }
    /// The file this game writes once open (until then, the path it was given).
    const std::string& Path() const { return m_path; }

    /// `$XDG_STATE_HOME/wickmaw/wickmaw.log`, or `~/.local/state/wickmaw/wickmaw.log`; empty when neither
    /// variable gives an absolute path.
    static std::string DefaultPath();

    /// Most games that each get their own file at once.
    static constexpr int kMaxFiles = 8;

private:
    /// Takes `path`'s lock and, when no other game holds it, keeps the old file as `.1` and opens a new one.
    bool Claim(const std::string& path);
    void Write(LogLevel level, const std::string& text);
    void WriteLine(const std::string& line);

    std::string m_path;
    std::FILE* m_file = nullptr;
    int m_lock = -1;
    int m_sink = 0;
    /// A write failed (a full disk): said once on stderr.
    bool m_writeFailed = false;
    /// Lines logged before the file opened, with the time they were logged.
    std::vector<std::string> m_kept;
};
