/*
 * Crashes a forked child on purpose and lets the parent check the report it leaves. InChild runs a
 * body in a copy of the process, so neither the fatal signal nor the installed reporter touches
 * the test runner. One child logs and crashes, the parent reads the report, and a second child
 * plays the next start and announces it. The processes share their state through the folder on
 * disk, so these steps have to keep their order.
 */
#include "platform/crash/CrashReporter.h"
#include "platform/log/LogRecorder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// Writes through a null pointer: the crash the report must name.
__attribute__((noinline)) void CrashOnPurposeInThisFunction() {
    // Reading the address from a volatile keeps the compiler from seeing the null and removing the
    // write.
    volatile uintptr_t nowhere = 0;
    *reinterpret_cast<volatile int*>(nowhere) = 1;
}

/// Runs `body` in a child process; its wait status.
template <class Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        body();
        // Leaves without the exit handlers and static destructors copied from the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}
} // namespace

TEST(CrashReporter, AFatalSignalLeavesAReportAndTheNextStartNamesIt) {
    if (!CrashReporter::Available()) GTEST_SKIP() << "the sanitizer reports fatal signals in this build";
    const fs::path dir = fs::temp_directory_path() / ("wickmaw-crash-" + std::to_string(::getpid())) / "state";
    fs::remove_all(dir.parent_path());
    const int status = InChild([&dir] {
        CrashReporter::Install(dir.string(), "9.8.7");
        for (int i = 0; i < 60; ++i) Log::Info("line " + std::to_string(i));
        Log::Warning("the last line before the crash");
        CrashOnPurposeInThisFunction();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "ends as the signal would";
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("crash-")) reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].extension(), ".txt");
    std::ifstream in(reports[0]);
    const std::string report(std::istreambuf_iterator<char>(in), {});
    for (const char* part : {"Time: 20", "Version: 9.8.7", "Signal: 11 SIGSEGV", "CrashOnPurposeInThisFunction",
                             "[warning] the last line before the crash", "[info] line 11"})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
    EXPECT_EQ(report.find("[info] line 10\n"), std::string::npos) << "the last 50 lines only";

    EXPECT_EQ(CrashReporter::PendingReport(dir.string()), reports[0].string());
    const int announced = InChild([&dir, &reports] {
        LogRecorder log;
        CrashReporter::Install(dir.string(), "9.8.7");
        CrashReporter::AnnounceLastCrash();
        CrashReporter::AnnounceLastCrash();
        // A failed EXPECT in the child would not reach the parent, so the result travels as the
        // exit code: 0 if two calls logged exactly one line.
        _exit(log.Count("Crash: the last run ended on a crash; its report is " + reports[0].string()) == 1 ? 0 : 1);
    });
    EXPECT_EQ(WEXITSTATUS(announced), 0) << "one line, once";
    // The announcement was made in another process, so the report's being told has to be visible
    // on disk.
    EXPECT_EQ(CrashReporter::PendingReport(dir.string()), "");
    fs::remove_all(dir.parent_path());
}
