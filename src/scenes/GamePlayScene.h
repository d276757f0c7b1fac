#pragma once

class Scene;

/// The gameplay scene of all nine levels: the desert world, the player at the level's spawn point, the
/// day and night environment, post effects, the level flow (HUD, level and gameplay managers) and the
/// navigation mesh baked from the world.
class GamePlayScene {
public:
    /// Builds it for the level in the engine's GameData (levels 1 to 4 by day, the rest by night).
    static void Build(Scene& scene);
};
