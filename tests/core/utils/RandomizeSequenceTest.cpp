/*
 * Checks that random picks never repeat back to back and that collections too small to choose from
 * are handled with a log line, using vectors and a plain array.
 */
#include "core/utils/RandomizeSequence.h"
#include "platform/log/LogRecorder.h"

#include <gtest/gtest.h>

#include <string>

TEST(RandomizeSequence, NeverRepeatsThePreviousPick) {
    Log::SetConsoleEnabled(false);
    Random::InitState(7);
    std::vector<int> two = {1, 2};
    // Zero is not in the list, so the comparison with the first pick holds as well.
    int last = 0, pick = 0;
    for (int i = 0; i < 10; ++i) {
        RandomizeSequence::GetRandomizedValue(pick, two);
        EXPECT_NE(pick, last);
        last = pick;
    }
    std::vector<std::string> many = {"a", "b", "c", "d", "e"};
    std::string previous, current;
    for (int i = 0; i < 200; ++i) {
        RandomizeSequence::GetRandomizedValue(current, many);
        EXPECT_NE(current, previous);
        // With the last pick kept at the front, the next one can avoid it by position.
        EXPECT_EQ(many[0], current) << "the pick moves to the front";
        previous = current;
    }
}

TEST(RandomizeSequence, TooFewElementsLogAndNeverReadPastTheEnd) {
    Log::SetConsoleEnabled(false);
    LogRecorder log;
    int one[1] = {42};
    int value = 0;
    RandomizeSequence::GetRandomizedValue(value, one);
    EXPECT_EQ(value, 42);
    std::vector<int> none;
    value = 5;
    RandomizeSequence::GetRandomizedValue(value, none);
    EXPECT_EQ(value, 5) << "an empty collection leaves the out value as it was";
    // One line comes from the single element and one from the empty vector.
    EXPECT_EQ(log.Count("At least 2 elements are needed to get randomize value!"), 2);
}
