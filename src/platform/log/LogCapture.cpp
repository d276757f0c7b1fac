/*
 * Redirects a thread's log lines through a thread-local pointer that nested scopes save and
 * restore, last in, first out.
 */
#include "platform/log/LogCapture.h"

namespace {
thread_local LogCapture* t_capture = nullptr;
} // namespace

LogCapture::Scope::Scope(LogCapture& capture) : m_previous(t_capture) { t_capture = &capture; }

LogCapture::Scope::~Scope() { t_capture = m_previous; }

LogCapture* LogCapture::OnThisThread() { return t_capture; }

void LogCapture::Replay() {
    // Emptied first, so lines kept during the replay do not disturb the loop.
    for (auto& [level, text] : std::exchange(m_lines, {}))
        Log::Write(level, text);
}
