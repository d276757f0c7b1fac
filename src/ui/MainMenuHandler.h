#pragma once

#include "core/PlayerSettings.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

class Button;
class GameData;
class MenuAnimations;
class Slider;
class Text;
class Toggle;

/// The main menu: starts its music, fills the settings controls from GameData and writes their changes
/// back into it (in memory; MenuAnimations saves when the settings panel closes), and runs the menu
/// buttons. Every settings change writes a "setting" trace event (key, value).
class MainMenuHandler : public Behaviour {
public:
    GameData* GData;
    Ref<Text> gameVersion;
    /// The maker's store listing of its other games (More Games).
    std::string _MoreGames;
    Ref<Slider> s_sensitivity;
    Ref<Toggle> t_effects;
    Ref<Toggle> t_bloom;
    Ref<Toggle> t_shadows;
    Ref<Toggle> t_fps;
    /// One button per quality level, by index; the active one is marked.
    std::vector<Ref<Button>> qualityChoices;
    /// The panels, so that the submit action starts the game only while none is open; may be empty.
    Ref<MenuAnimations> menuAnimations;
    /// The pause panel's settings: only the controls are filled and wired; no menu music, no version and no
    /// start on submit.
    bool settingsOnly = false;

    MainMenuHandler();

    void SetSensitivity(float value);
    /// Nothing when `index` is already the quality in use; else a click, the platform quality level set and
    /// the toast "Quality Changed!". Indexes outside the levels are logged and ignored.
    void SetQuality(int index);
    void SetImageEffects(bool value);
    void SetBloom(bool value);
    void UseShadows(bool value);
    /// Also shows or hides the frame counter at once.
    void ShowFPS(bool value);
    /// One of the player's comfort settings, clamped to its range; volumes, brightness and render scale
    /// apply at once.
    void SetPlayerSetting(PlayerSettings::Value value, float v);

    /// Clears both route flags and opens the loading screen, which leads to level selection.
    void OnStartGame();
    void OnMoreGames();
    /// The review flow, falling back to the store page.
    void OnRateUs();
    void OnShareButton();
    void ExitGame();

    /// The store's web page of this game (its host is configuration); empty when none is configured.
    std::string StorePage() const;

    void Start() override;

    static constexpr const char* kQualityChanged = "Quality Changed!";
    static constexpr const char* kShareSubject = "Hey, check out this new horror game on playstore.";
    /// The platform's quality levels, by index.
    static constexpr int kQualityLevels = 3;

private:
    Routine StartUp();
    void PlayMusic();
    void FillControls();
    void ShowQualityChoice();
    static int ActiveQuality();
    void TraceSetting(const char* key, float value);
    void TraceSetting(const char* key, bool value);
};
