#pragma once

class Scene;

/// The main menu: the title and a column of buttons (Play, Settings, Quit) over the painted backdrop, the
/// links (More Games, Rate Us, Share) along the bottom, the version label, the settings panel and a message
/// panel that asks before quitting. MainMenuHandler runs it; MenuAnimations opens and closes the panels.
///
/// Paths scripts may click: "MenuCanvas/Menu/PlayBtn", "MenuCanvas/Menu/SettingsBtn",
/// "MenuCanvas/Menu/QuitBtn", "MenuCanvas/Links/MoreGamesBtn", "MenuCanvas/Links/RateUsBtn",
/// "MenuCanvas/Links/ShareBtn", "MenuCanvas/MessagePanel/Window/QuitBtn",
/// "MenuCanvas/MessagePanel/Window/StayBtn", and the settings panel's (SettingsPanel.h).
class MainMenuScene {
public:
    static void Build(Scene& scene);

    /// Where More Games leads, and the host of the store pages shared and rated.
    static constexpr const char* kMoreGames = "https://store.wickmaw.invalid/store/apps/dev?id=wickmaw";
};
