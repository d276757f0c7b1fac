#include "platform/log/LogFile.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

LogFile::LogFile(const std::string& path) : m_path(path) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) return;
    m_sink = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::fprintf(m_file, "[%s] %s\n", LogLevelName(level), text.c_str());
        std::fflush(m_file);
    });
}

LogFile::~LogFile() {
    if (!m_file) return;
    Log::RemoveSink(m_sink);
    std::fclose(m_file);
}

std::string LogFile::DefaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/wickmaw/wickmaw.log";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/wickmaw/wickmaw.log";
    return {};
}
