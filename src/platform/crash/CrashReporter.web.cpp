#include "platform/crash/CrashReporter.h"

// The browser reports a trap in the page's console itself; there is no signal to catch.
void CrashReporter::Install(const std::string&, const std::string&) {}

bool CrashReporter::Available() {
    return false;
}

void CrashReporter::AnnounceLastCrash() {}

std::string CrashReporter::PendingReport(const std::string&) {
    return {};
}
