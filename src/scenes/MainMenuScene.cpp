/*
 * Builds the main menu: it prepares the audio clips, lays out the title, the button column, the
 * links and the version label, and adds the settings and quit panels. MainMenuHandler takes
 * actions such as starting the game, while MenuAnimations opens and closes the panels. Both are
 * made before the buttons, whose click lambdas hold a Ref to one or both and test it at click
 * time. The tween that each panel builder returns goes to MenuAnimations at the end.
 */
#include "scenes/MainMenuScene.h"

#include "level/ClipTable.h"
#include "level/LevelSession.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelTween.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuScreen.h"
#include "scenes/menus/SettingsPanel.h"
#include "scenes/menus/TitleCard.h"
#include "scenes/menus/UiKit.h"
#include "ui/MainMenuHandler.h"
#include "ui/MenuAnimations.h"

#include <functional>
#include <utility>

namespace {
using namespace UiKit;

constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kWindowColor{0.045f, 0.038f, 0.034f, 0.98f};

// Canvas units on the 1920 x 1080 reference; the menu stands on the left.
constexpr float kLeft = 150.0f;
constexpr Vector2 kButtonSize{500.0f, 96.0f};
// Measured from the canvas's top edge, so going down is negative: the three buttons land at -470,
// -590 and -710.
constexpr float kColumnTop = -470.0f;
// Step from one button's top to the next; with buttons 96 high it leaves 24 units between them.
constexpr float kColumnGap = 120.0f;

using Action = std::function<void()>;

// Buttons in a column from `top` down, left-aligned at kLeft, each calling its action.
void AddColumn(Scene& scene, SceneObject& parent, std::initializer_list<std::pair<const char*, const char*>> buttons,
               const std::function<Action(const char*)>& actionFor) {
    float y = kColumnTop;
    for (const auto& [name, text] : buttons) {
        Button& button = AddButton(scene, parent, name, text, {0.0f, 1.0f}, {kLeft, y}, kButtonSize, 44);
        // The action is chosen by the button's object name, not its caption, once while the column
        // is built. A caption can change freely, but a renamed button must also be renamed in the
        // caller's tests.
        button.OnClick().Add(actionFor(name));
        y -= kColumnGap;
    }
}

void AddTitle(Scene& scene, SceneObject& canvas) {
    Text& title = AddText(scene, canvas, "Title", "WICKMAW", 150, TitleCard::kTitleColor, {0.0f, 1.0f},
                          {kLeft - 8.0f, -120.0f}, {1100.0f, 180.0f}, TextAnchor::MiddleLeft);
    title.SetBold(true);
    AddText(scene, canvas, "Tagline", "Nine nights in the desert. Something walks them with you.", 34,
            TitleCard::kLineColor, {0.0f, 1.0f}, {kLeft, -300.0f}, {1100.0f, 60.0f}, TextAnchor::MiddleLeft);
}

// Asks before the game closes: Quit or Stay.
PanelTween& AddQuitQuestion(Scene& scene, SceneObject& canvas, MainMenuHandler& menu, MenuAnimations& panels) {
    SceneObject& panel = Child(scene, canvas, "MessagePanel");
    Fill(panel);
    panel.AddComponent<Image>().SetColor(kDimColor);
    SceneObject& window = Child(scene, panel, "Window");
    Place(window, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 420.0f});
    window.AddComponent<Image>().SetColor(kWindowColor);
    AddText(scene, window, "Text", "Leave the desert for tonight?", 52, kTextColor, {0.5f, 1.0f}, {0.0f, -60.0f},
            {820.0f, 140.0f});
    Ref<MainMenuHandler> menuRef = &menu;
    Ref<MenuAnimations> panelsRef = &panels;
    AddButton(scene, window, "QuitBtn", "Quit", {0.5f, 0.0f}, {-170.0f, 60.0f}, {300.0f, 92.0f})
        .OnClick()
        .Add([menuRef] {
            if (menuRef) menuRef->ExitGame();
        });
    AddButton(scene, window, "StayBtn", "Stay", {0.5f, 0.0f}, {170.0f, 60.0f}, {300.0f, 92.0f})
        .OnClick()
        .Add([panelsRef] {
            // The menu's own Quit button makes the same call to bring the question up; here it
            // puts it away.
            if (panelsRef) panelsRef->OpenCloseMessage();
        });
    // The tween sits on the whole panel and not on the window, so the dim shade and the window
    // move as one.
    PanelTween& tween = panel.AddComponent<PanelTween>();
    tween.SetDuration(0.15f);
    tween.SetScale(true, 0.94f);
    panel.SetActive(false);
    return tween;
}
} // namespace

void MainMenuScene::Build(Scene& scene) {
    // The menu's tracks first, then what the level Play opens will need.
    Engine& engine = scene.GetEngine();
    ClipTable::Prepare(engine, ClipTable::Registry::MainMenu);
    // The level is the session's at the moment the menu is built; a later change of selection does
    // not alter what was prepared here.
    ClipTable::Prepare(engine, ClipTable::Registry::GamePlay, LevelSession::Of(engine).Level());
    SceneObject& canvas = MenuScreen::Build(scene, "MenuCanvas");
    AddTitle(scene, canvas);

    MainMenuHandler& menu = scene.CreateObject("MainMenuHandler").AddComponent<MainMenuHandler>();
    MenuAnimations& panels = scene.CreateObject("MenuAnimations").AddComponent<MenuAnimations>();
    menu._MoreGames = kMoreGames;
    menu.menuAnimations = &panels;
    Ref<MainMenuHandler> menuRef = &menu;
    Ref<MenuAnimations> panelsRef = &panels;

    SceneObject& column = Child(scene, canvas, "Menu");
    Fill(column);
    AddColumn(scene, column, {{"PlayBtn", "Play"}, {"SettingsBtn", "Settings"}, {"QuitBtn", "Quit"}},
              [menuRef, panelsRef](const char* name) -> Action {
                  // Copied into a string that the click lambda owns, so the tests below compare
                  // text and not pointers.
                  const std::string button = name;
                  return [menuRef, panelsRef, button] {
                      // Each click needs both objects, even though it uses just one of them.
                      if (!menuRef || !panelsRef) return;
                      // Whatever is not Play or Settings falls through to the quit question, so a
                      // new button in the column needs a branch of its own.
                      if (button == "PlayBtn") menuRef->OnStartGame();
                      else if (button == "SettingsBtn") panelsRef->OpenCloseSettings();
                      else panelsRef->OpenCloseMessage();
                  };
              });

    SceneObject& links = Child(scene, canvas, "Links");
    Fill(links);
    const std::pair<const char*, const char*> linkButtons[] = {
        {"MoreGamesBtn", "More Games"}, {"RateUsBtn", "Rate Us"}, {"ShareBtn", "Share"}};
    float x = kLeft;
    for (const auto& [name, text] : linkButtons) {
        const std::string button = name;
        AddButton(scene, links, name, text, {0.0f, 0.0f}, {x, 60.0f}, {250.0f, 72.0f}, 32)
            .OnClick()
            .Add([menuRef, button] {
                if (!menuRef) return;
                if (button == "MoreGamesBtn") menuRef->OnMoreGames();
                else if (button == "RateUsBtn") menuRef->OnRateUs();
                else menuRef->OnShareButton();
            });
        // Links are 250 wide, which leaves 20 units between them: they stand at x 150, 420 and
        // 690.
        x += 270.0f;
    }

    // Created empty; the menu handler holds the label through this field.
    menu.gameVersion = &AddText(scene, canvas, "Version", "", 28, kDimTextColor, {1.0f, 0.0f}, {-40.0f, 30.0f},
                                {400.0f, 50.0f}, TextAnchor::MiddleRight);

    panels.settingsTween = &SettingsPanel::Build(scene, canvas, menu, panels);
    panels.msgTween = &AddQuitQuestion(scene, canvas, menu, panels);
}
