/*
 * Captures log output through a sink registered at construction and answers counting queries over
 * the stored lines.
 */
#include "platform/log/LogRecorder.h"

// The lambda holds this, so the sink must not outlive the object.
LogRecorder::LogRecorder()
    : m_sinkId(Log::AddSink([this](LogLevel level, const std::string& text) { m_lines.push_back({level, text}); })) {}

LogRecorder::~LogRecorder() { Log::RemoveSink(m_sinkId); }

int LogRecorder::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : m_lines) n += line.text.find(fragment) != std::string::npos;
    return n;
}

int LogRecorder::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : m_lines) n += line.level == level;
    return n;
}
