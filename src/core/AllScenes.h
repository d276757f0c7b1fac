#pragma once

#include <string>

/// The game's five scenes; each is loaded by its enumerator's name.
enum class AllScenes { Intro = 0, MainMenu = 1, Loading = 2, LevelSelection = 3, GamePlay = 4 };

/// "Intro", "MainMenu", "Loading", "LevelSelection" or "GamePlay".
std::string SceneName(AllScenes scene);
