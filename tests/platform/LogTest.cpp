/*
 * Checks that log lines reach recorders, captures and files. Console output is switched off
 * through state that Log shares across the process, then a sink is set up, lines are logged and
 * the sink's content is compared. Sinks work by scope: a recorder or log file receives lines
 * between its construction and its destruction, so the inner braces decide which lines count.
 * LogFile adds a second step, Open, before which its lines are held back and no file exists. Files
 * are read back without time stamps so that the expected text can be exact.
 */
#include "platform/log/LogRecorder.h"

#include <gtest/gtest.h>

TEST(Log, RecorderSeesLinesWhileAlive) {
    Log::SetConsoleEnabled(false);
    {
        LogRecorder rec;
        Log::Warning("Same Source Found!");
        Log::Info("other");
        // Count takes either a part of the text, here "Same Source" out of "Same Source Found!",
        // or a level.
        EXPECT_EQ(rec.Count("Same Source"), 1);
        EXPECT_EQ(rec.Count(LogLevel::Warning), 1);
    }
    // Built after both lines were logged, so its empty list shows that a recorder is not given
    // earlier lines.
    LogRecorder later;
    EXPECT_TRUE(later.Lines().empty());
}

#include "platform/log/LogCapture.h"

#include <thread>

// A worker's lines reach the sinks only when the main thread replays them, in order.
TEST(Log, LinesOfAWorkerHoldingACaptureWaitForTheReplay) {
    Log::SetConsoleEnabled(false);
    LogRecorder rec;
    LogCapture capture;
    // The lambda holds capture by reference. Joining in the same statement keeps it valid for the
    // thread and makes sure both lines are in before the main thread goes on.
    std::thread([&capture] {
        LogCapture::Scope scope(capture);
        Log::Error("tile failed");
        Log::Info("tile done");
    }).join();
    // The capture still exists, but its Scope was opened on the worker, so a line of the main
    // thread goes straight to rec. That gives 1 line before the replay and 1 + 2 = 3 after it.
    Log::Info("main line");
    EXPECT_EQ(rec.Lines().size(), 1u);
    capture.Replay();
    ASSERT_EQ(rec.Lines().size(), 3u);
    EXPECT_EQ(rec.Count("tile failed"), 1);
    EXPECT_EQ(rec.Count(LogLevel::Error), 1);
    capture.Replay();
    EXPECT_EQ(rec.Lines().size(), 3u) << "replayed once";
}

#include "platform/log/LogFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <regex>

namespace {
// "2027-01-03 01:55:12.345 ": the time every line starts with.
const std::regex kStamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");

/// The file's lines without their time stamps (a line without one is kept whole).
std::vector<std::string> LinesOf(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // kStamp is anchored at the line's start, so a time inside the message stays. A file that
    // cannot be opened gives an empty list, just as an empty file does.
    for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, kStamp, ""));
    return lines;
}

// Ends each line with a newline, even if the last one in the file had none. A missing file gives
// an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::string text;
    for (const std::string& line : LinesOf(path)) text += line + "\n";
    return text;
}

class LogFileTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so dir is already set when leftovers in it
    // are removed. The folder itself is not created here.
    LogFileTest() {
        Log::SetConsoleEnabled(false);
        std::filesystem::remove_all(dir);
    }
    ~LogFileTest() override { std::filesystem::remove_all(dir); }

    // The process id keeps test processes that run side by side out of each other's folders. path
    // is built from dir, so dir has to be declared first.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wickmaw-log-" + std::to_string(::getpid()));
    std::string path = (dir / "wickmaw.log").string();
};
} // namespace

TEST(Log, LinesCarryTheirTimeAndDebugLinesShowOnlyWhenVerbose) {
    Log::SetConsoleEnabled(false);
    EXPECT_TRUE(std::regex_search(Log::Line(LogLevel::Warning, "text"), std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[warning\] text$)")))
        << Log::Line(LogLevel::Warning, "text");
    LogRecorder rec;
    Log::Debug("hidden");
    Log::SetVerbose(true);
    Log::Debug("shown");
    // The flag belongs to the whole process and would outlast this test, so it is cleared before
    // any check can end the test early.
    Log::SetVerbose(false);
    ASSERT_EQ(rec.Lines().size(), 1u);
    EXPECT_EQ(rec.Lines()[0].text, "shown");
    EXPECT_EQ(rec.Count(LogLevel::Debug), 1);
}

TEST_F(LogFileTest, ThePreviousRunsFileIsKeptBesideTheNewOne) {
    std::filesystem::create_directories(dir);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // LogFile deals with the same path.
    std::ofstream(path) << "[error] the run that crashed\n";
    {
        LogFile file(path);
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(file.Path(), path);
        Log::Info("second run");
    }
    EXPECT_EQ(Slurp(path + ".1"), "[error] the run that crashed\n");
    EXPECT_EQ(Slurp(path), "[info] second run\n");
    {
        LogFile file(path);
        ASSERT_TRUE(file.Open());
        Log::Info("third run");
    }
    // The backup now holds the second run and no longer the crashed one: each start replaces the
    // backup with the file it finds.
    EXPECT_EQ(Slurp(path + ".1"), "[info] second run\n");
    EXPECT_EQ(Slurp(path), "[info] third run\n");
}

TEST_F(LogFileTest, TwoRunningGamesWriteTwoFiles) {
    // Held by pointer so that reset can end the first game in the middle of the test.
    auto first = std::make_unique<LogFile>(path);
    ASSERT_TRUE(first->Open());
    Log::Info("first game starts");
    {
        LogFile second(path);
        ASSERT_TRUE(second.Open());
        EXPECT_EQ(second.Path(), (dir / "wickmaw.2.log").string());
        // Both sinks live in this process, so the line goes into both files. The last check of
        // this test looks for it in the first game's file.
        Log::Info("both run");
        EXPECT_NE(Slurp(path).find("first game starts"), std::string::npos) << "the second game left it alone";
        EXPECT_FALSE(std::filesystem::exists(path + ".1"));
    }
    // Gives the first name free. The next Open then gets path itself instead of wickmaw.2.log, and
    // moves the first game's text to the .1 file.
    first.reset();
    LogFile again(path);
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.Path(), path) << "the first file is free again";
    EXPECT_NE(Slurp(path + ".1").find("both run"), std::string::npos);
}

TEST(Log, LogFileKeepsEarlyLinesUntilOpenedAndLeavesNoFileWhenNeverOpened) {
    Log::SetConsoleEnabled(false);
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("wickmaw-logfile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        LogFile never((dir / "never" / "wickmaw.log").string());
        Log::Error("a start that fails");
    }
    EXPECT_FALSE(fs::exists(dir / "never")) << "not even the folder";
    {
        LogFile log((dir / "state" / "wickmaw.log").string());
        Log::Info("before");
        Log::Warning("still before");
        ASSERT_TRUE(log.Open());
        Log::Error("after");
    }
    Log::Info("once the file is closed");
    EXPECT_EQ(LinesOf(dir / "state" / "wickmaw.log"),
              (std::vector<std::string>{"[info] before", "[warning] still before", "[error] after"}));
    {
        LogFile flood((dir / "flood" / "wickmaw.log").string());
        for (size_t i = 0; i < LogFile::kMaxKeptLines + 5; ++i) Log::Info("line " + std::to_string(i));
        ASSERT_TRUE(flood.Open());
    }
    std::vector<std::string> kept = LinesOf(dir / "flood" / "wickmaw.log");
    EXPECT_EQ(kept.size(), LogFile::kMaxKeptLines);
    EXPECT_EQ(kept.back(), "[info] line " + std::to_string(LogFile::kMaxKeptLines - 1));
    EXPECT_FALSE(LogFile("").Open()) << "no path, no file";
    fs::remove_all(dir);
    Log::SetConsoleEnabled(true);
}

TEST_F(LogFileTest, AFullDiskIsSaidOnceOnStderr) {
    std::filesystem::create_directories(dir / "small");
    const std::string small = (dir / "small").string();
    if (std::system(("mount -t tmpfs -o size=8k tmpfs " + small + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here (needs root)";
    Log::SetConsoleEnabled(false);
    ::testing::internal::CaptureStderr();
    {
        // The scope closes the file before umount, which would refuse a file system still in use.
        LogFile file(small + "/wickmaw.log");
        EXPECT_TRUE(file.Open());
        // With stamp and level a line takes some 80 bytes, so 200 of them need about 16 KB, twice
        // what the disk holds. Many writes fail, yet stderr must hold exactly one message.
        for (int i = 0; i < 200; ++i) Log::Info("a line of some length to fill the little disk: " + std::to_string(i));
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::system(("umount " + small).c_str());
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(said, "wickmaw: the log " + small + "/wickmaw.log could not be written (No space left on device); lines are lost\n");
}
