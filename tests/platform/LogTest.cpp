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

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        Log::SetConsoleEnabled(false);
        std::filesystem::remove_all(dir);
    }
    ~LogFileTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wickmaw-log-" + std::to_string(::getpid()));
    std::string path = (dir / "wickmaw.log").string();
};
} // namespace

TEST_F(LogFileTest, ThePreviousRunsFileIsKeptBesideTheNewOne) {
    std::filesystem::create_directories(dir);
    std::ofstream(path) << "[error] the run that crashed\n";
    {
        LogFile file(path);
        EXPECT_EQ(file.Path(), path);
        Log::Info("second run");
    }
    EXPECT_EQ(Slurp(path + ".1"), "[error] the run that crashed\n");
    EXPECT_EQ(Slurp(path), "[info] second run\n");
    {
        LogFile file(path);
        Log::Info("third run");
    }
    EXPECT_EQ(Slurp(path + ".1"), "[info] second run\n");
    EXPECT_EQ(Slurp(path), "[info] third run\n");
}

TEST_F(LogFileTest, TwoRunningGamesWriteTwoFiles) {
    auto first = std::make_unique<LogFile>(path);
    Log::Info("first game starts");
    {
        LogFile second(path);
        EXPECT_EQ(second.Path(), (dir / "wickmaw.2.log").string());
        Log::Info("both run");
        EXPECT_NE(Slurp(path).find("first game starts"), std::string::npos) << "the second game left it alone";
        EXPECT_FALSE(std::filesystem::exists(path + ".1"));
    }
    first.reset();
    LogFile again(path);
    EXPECT_EQ(again.Path(), path) << "the first file is free again";
    EXPECT_NE(Slurp(path + ".1").find("both run"), std::string::npos);
}
