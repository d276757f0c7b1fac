#pragma once

class SceneManager;

/// What the command line asks of the first scenes.
struct StartOptions {
    /// 1..9 goes straight to that level after the intro's managers exist; 0 plays the intro.
    int level = 0;
};

/// Registers the game's five scenes by name.
void RegisterScenes(SceneManager& scenes, const StartOptions& options);
