/*
 * Reads and updates the story's finished flag and play time directly in the settings store, and
 * words a play time for display.
 */
#include "core/StoryRecord.h"

#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace {
std::string Counted(long long n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}
} // namespace

StoryRecord StoryRecord::Load(const SettingsStore& store) {
    StoryRecord record;
    record.Finished = store.GetInt(kFinishedKey, 0) == 1;
    const double seconds = store.GetFloat(kSecondsKey, 0.0f);
    // NaN, infinity and negative times read as 0, so AddSecondsPlayed never builds on them.
    record.SecondsPlayed = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    return record;
}

void StoryRecord::MarkFinished(SettingsStore& store) {
    store.SetInt(kFinishedKey, 1);
    store.Flush();
}

void StoryRecord::AddSecondsPlayed(SettingsStore& store, double seconds) {
    // Written as a negation so that NaN is rejected too; `seconds <= 0.0` would let it through.
    if (!(seconds > 0.0)) return;
    store.SetFloat(kSecondsKey, static_cast<float>(Load(store).SecondsPlayed + seconds));
}

std::string StoryRecord::ShownDuration(double seconds) {
    // 20 seconds round to 0 and are raised to 1; 3900 seconds give 65, shown as "1 hour 5
    // minutes".
    const long long minutes =
        seconds > 0.0 ? std::max(1LL, static_cast<long long>(std::llround(seconds / 60.0))) : 0;
    if (minutes < 60) return Counted(minutes, "minute");
    const std::string hours = Counted(minutes / 60, "hour");
    return minutes % 60 == 0 ? hours : hours + " " + Counted(minutes % 60, "minute");
}
