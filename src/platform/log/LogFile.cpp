#include "platform/log/LogFile.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

LogFile::LogFile(std::string path) : m_path(std::move(path)) {
    m_sink = Log::AddSink([this](LogLevel level, const std::string& text) { Write(level, text); });
}

LogFile::~LogFile() {
    Log::RemoveSink(m_sink);
    if (m_file) std::fclose(m_file);
}

bool LogFile::Open() {
    if (m_file) return true;
    if (m_path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    m_file = std::fopen(m_path.c_str(), "w");
    if (!m_file) return false;
    for (const auto& [level, text] : m_kept) Write(level, text);
    m_kept.clear();
    m_kept.shrink_to_fit();
    return true;
}

void LogFile::Write(LogLevel level, const std::string& text) {
    if (!m_file) {
        if (m_kept.size() < kMaxKeptLines) m_kept.emplace_back(level, text);
        return;
    }
    std::fprintf(m_file, "[%s] %s\n", LogLevelName(level), text.c_str());
    std::fflush(m_file);
}

std::string LogFile::DefaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/wickmaw/wickmaw.log";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/wickmaw/wickmaw.log";
    return {};
}
