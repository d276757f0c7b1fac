/*
 * Passes the completion on, or logs a warning naming the caller when ends is null.
 */
#include "level/LevelEnds.h"

#include "platform/log/Log.h"

void LevelEnds::Complete(LevelEnds* ends, float delay, const std::string& who) {
    if (ends) {
        ends->Complete(delay);
    } else {
        Log::Warning("Levels: '" + who + "' has no level to end; the level goes on");
    }
}
