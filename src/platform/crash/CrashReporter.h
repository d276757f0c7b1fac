#pragma once

#include <string>

/// Desktop only. On a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a report into a
/// folder: the time, the version, the signal, the backtrace of the crashing thread (function names from
/// the binary's symbols, then function, file and line from addr2line where the debug information is
/// there) and the last kLogLines log lines, as `crash-<time>.txt` (UTC); then the game ends as the
/// signal would (the default action). The next start names the report in one log line.
namespace CrashReporter {
constexpr int kLogLines = 50;

/// Installs the handlers and starts keeping the log's last lines (not under AddressSanitizer, which
/// reports fatal signals itself). `folder` is created when a report is
/// written; `version` goes into the report. Once, early in the start; later calls change the folder.
void Install(const std::string& folder, const std::string& version);
/// False in a build under AddressSanitizer.
bool Available();
/// Logs one line naming the report the last run left in the folder, once.
void AnnounceLastCrash();
/// The report the last run left in `folder` and nobody announced yet, or empty.
std::string PendingReport(const std::string& folder);
} // namespace CrashReporter
