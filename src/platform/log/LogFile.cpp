/*
 * Copies log lines into a file that one running process owns at a time. The constructor registers
 * the sink, so lines logged before Open wait in memory; Open claims the first free numbered path
 * and writes them out. Ownership is a flock on a separate ".lock" file, held until destruction.
 */
#include "platform/log/LogFile.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
/// The n-th game's file: wickmaw.log, wickmaw.2.log, wickmaw.3.log, ...
std::string NthPath(const std::string& first, int n) {
    // For "/a/x.log" and 2 this gives "/a/x.2.log".
    if (n == 1) return first;
    std::filesystem::path path(first);
    return (path.parent_path() / (path.stem().string() + "." + std::to_string(n) + path.extension().string()))
        .string();
}
} // namespace

LogFile::LogFile(std::string path) : m_path(std::move(path)) {
    // Captures this, so the object must stay at its address until the destructor removes the sink.
    m_sink = Log::AddSink([this](LogLevel level, const std::string& text) { Write(level, text); });
}

LogFile::~LogFile() {
    Log::RemoveSink(m_sink);
    if (!m_file) return;
    // Closing flushes the file while the lock is still held, so no other process can claim the
    // path first.
    if (std::fclose(m_file) != 0 && !m_writeFailed)
        std::fprintf(stderr, "wickmaw: the log %s could not be written completely (%s)\n", m_path.c_str(),
                     std::strerror(errno));
    ::close(m_lock);
}

bool LogFile::Open() {
    if (m_file) return true;
    if (m_path.empty()) return false;
    const std::string first = m_path;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(first).parent_path(), ec);
    // Claim changes m_path on success, hence the copy in `first`.
    for (int n = 1; n <= kMaxFiles && !m_file; ++n) Claim(NthPath(first, n));
    if (!m_file) {
        Log::Warning("Log: no log file could be opened beside " + first + "; logging to the console only");
        return false;
    }
    // Kept lines go out before the message below, preserving order.
    for (const std::string& line : m_kept) WriteLine(line);
    m_kept.clear();
    m_kept.shrink_to_fit();
    if (m_path != first) Log::Info("Log: another running game writes " + first + "; this one writes " + m_path);
    return true;
}

bool LogFile::Claim(const std::string& path) {
    int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return false;
    // Fails at once instead of waiting when another process holds the lock.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    std::error_code ec;
    // Done only under the lock, so a running game's log is not renamed; an older ".1" is replaced.
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        ::close(lock);
        return false;
    }
    m_lock = lock;
    m_path = path;
    return true;
}

void LogFile::Write(LogLevel level, const std::string& text) {
    WriteLine(Log::Line(level, text));
}

void LogFile::WriteLine(const std::string& line) {
    if (!m_file) {
        // Once full, the earliest lines stay and later ones are dropped.
        if (m_kept.size() < kMaxKeptLines) m_kept.push_back(line);
        return;
    }
    // Flushing each line hands it to the system, so it survives a crash of the process.
    const bool written = std::fprintf(m_file, "%s\n", line.c_str()) >= 0 &&
                         std::fflush(m_file) == 0;
    // The log cannot carry news of its own failure: say it once on stderr.
    if (!written && !m_writeFailed) {
        m_writeFailed = true;
        std::fprintf(stderr, "wickmaw: the log %s could not be written (%s); lines are lost\n", m_path.c_str(),
                     std::strerror(errno));
    }
}

std::string LogFile::DefaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Relative paths are skipped; with no usable variable the result is empty, which Open refuses.
    if (state && state[0] == '/') return std::string(state) + "/wickmaw/wickmaw.log";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/wickmaw/wickmaw.log";
    return {};
}
