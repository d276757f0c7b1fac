#include "platform/log/LogRecorder.h"

#include <gtest/gtest.h>

TEST(Log, RecorderSeesLinesWhileAlive) {
    Log::SetConsoleEnabled(false);
    {
        LogRecorder rec;
        Log::Warning("Same Source Found!");
        Log::Info("other");
        EXPECT_EQ(rec.Count("Same Source"), 1);
        EXPECT_EQ(rec.Count(LogLevel::Warning), 1);
    }
    LogRecorder later;
    EXPECT_TRUE(later.Lines().empty());
}

#include "platform/log/LogFile.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
std::vector<std::string> LinesOf(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
} // namespace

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
