// Loading the stored game data: any text gives nothing or a record whose every field is in range, and
// that record saves and loads back unchanged.
#include "core/GameData.h"
#include "platform/log/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
bool InRange(const GameData& d) {
    return d.SelectedLevel >= 1 && d.SelectedLevel <= GameData::kStoryLevels && d.LevelsUnlocked >= 1 &&
           d.LevelsUnlocked <= GameData::kStoryLevels && d.QualityIndex >= 0 &&
           d.QualityIndex < GameData::kQualityLevels && std::isfinite(d.Sensitivity) &&
           d.Sensitivity >= GameData::kMinSensitivity && d.Sensitivity <= GameData::kMaxSensitivity;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsoleEnabled(false);
    std::optional<GameData> loaded = GameData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!loaded) return 0;
    if (!InRange(*loaded)) std::abort();
    std::optional<GameData> again = GameData::FromJson(loaded->ToJson());
    if (!again || again->ToJson() != loaded->ToJson()) std::abort();
    return 0;
}
