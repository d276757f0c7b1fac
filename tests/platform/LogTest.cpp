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
