#pragma once

class Scene;

/// The gameplay scene: for now a test stretch of desert under the level's day or night look, with the
/// environment, post effects and the level flow (HUD, level and gameplay managers) on stand-in level
/// roots and a stand-in player.
class GamePlayScene {
public:
    /// Builds it for the level in the engine's GameData (levels 1 to 4 by day, the rest by night).
    static void Build(Scene& scene);
};
