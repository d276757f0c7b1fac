/*
 * Looks up a scene's name by enumerator value, so the table must keep the enum's order; other
 * values give an empty string.
 */
#include "core/AllScenes.h"

#include <array>

namespace {
constexpr std::array<const char*, 5> kNames = {"Intro", "MainMenu", "Loading", "LevelSelection", "GamePlay"};
static_assert(kNames.size() == static_cast<size_t>(AllScenes::GamePlay) + 1, "a name for every scene");
} // namespace

std::string SceneName(AllScenes scene) {
    auto i = static_cast<size_t>(scene);
    return i < kNames.size() ? kNames[i] : "";
}
