#pragma once

#include "platform/log/Log.h"

#include <string>
#include <vector>

/// Records every log line while it lives; tests read it.
class LogRecorder {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    /// Number of lines whose text contains `fragment`.
    int Count(const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    int m_sinkId;
};
