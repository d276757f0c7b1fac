#pragma once

class Button;
class Image;
class Scene;
class SceneObject;
class ShotCounter;
class UIManager;

/// The gameplay HUD: one canvas above the world holding the subtitle panel, the touch-controls canvas
/// (move stick, jump, interact, whistle, the rifle's fire and zoom, pause and hint, and the stamina bar),
/// the cut-scene skip button, the rifle scope, the pause, level-complete and level-failed panels, the
/// epilogue, and on top the fade image.
/// Also creates the managers that draw on it: UIManager, SubtitleManager and CameraFadeX.
///
/// Object paths scripts may click: "HUD/PausePanel/ResumeBtn", "HUD/PausePanel/RestartBtn",
/// "HUD/PausePanel/SettingsBtn" (the menu's settings panel, "HUD/SettingsPanel/Window/..."),
/// "HUD/PausePanel/MainMenuBtn", "HUD/LevelCompletePanel/Window/NextBtn",
/// "HUD/LevelCompletePanel/Window/RestartBtn", "HUD/LevelCompletePanel/Window/MainMenuBtn",
/// "HUD/LevelCompletePanel/Window/TheEndBtn" (after the last level), "HUD/EpiloguePanel/MainMenuBtn",
/// "HUD/LevelFailPanel/RestartBtn", "HUD/LevelFailPanel/MainMenuBtn", "HUD/MobileControls/PauseBtn",
/// "HUD/MobileControls/HintBtn", "HUD/SkipBtn".
class HudPrefab {
public:
    struct Result {
        UIManager* ui = nullptr;
        /// The cut-scene skip button's object (inactive); its click is bound by the level flow.
        SceneObject* skipButton = nullptr;
        Button* skip = nullptr;
        /// The stamina bar's fill ("HUD/MobileControls/StaminaBar/Fill"), filled from the left.
        Image* staminaFill = nullptr;
        /// The rifle's shot count; its rifle is set by whoever builds the player.
        ShotCounter* shots = nullptr;
    };

    /// Builds the HUD in `scene` and registers its touch buttons with the engine's TouchControls asset
    /// (once per run; hidden until their HUD objects show them).
    static Result Build(Scene& scene);

    /// Draw order of the HUD canvas: above the world's own canvases.
    static constexpr int kSortingOrder = 50;
    // Touch button names, each the name of the action it drives ("Touch:Jump" in the binding table).
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kInteract = "Interact";
    static constexpr const char* kWhistle = "Whistle";
    static constexpr const char* kFire = "Fire";
    static constexpr const char* kZoom = "Zoom";
};
