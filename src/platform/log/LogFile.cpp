#include "platform/log/LogFile.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
/// The n-th game's file: wickmaw.log, wickmaw.2.log, wickmaw.3.log, ...
std::string NthPath(const std::string& first, int n) {
    if (n == 1) return first;
    std::filesystem::path path(first);
    return (path.parent_path() / (path.stem().string() + "." + std::to_string(n) + path.extension().string()))
        .string();
}
} // namespace

LogFile::LogFile(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    for (int n = 1; n <= kMaxFiles && !m_file; ++n) Claim(NthPath(path, n));
    if (!m_file) {
        m_path.clear();
        Log::Warning("Log: no log file could be opened beside " + path + "; logging to the console only");
        return;
    }
    m_sink = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::fprintf(m_file, "[%s] %s\n", LogLevelName(level), text.c_str());
        std::fflush(m_file);
    });
    if (m_path != path) Log::Info("Log: another running game writes " + path + "; this one writes " + m_path);
}

bool LogFile::Claim(const std::string& path) {
    int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return false;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    std::error_code ec;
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

LogFile::~LogFile() {
    if (!m_file) return;
    Log::RemoveSink(m_sink);
    std::fclose(m_file);
    ::close(m_lock);
}

std::string LogFile::DefaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/wickmaw/wickmaw.log";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/wickmaw/wickmaw.log";
    return {};
}
