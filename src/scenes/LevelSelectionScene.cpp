/*
 * Builds the level selection screen: a heading, a hidden line for a finished story, a panel to
 * choose the mode, a hidden panel of level buttons and a Back button. One LevelSelectionHandler
 * receives these objects through its fields, and the Story and Back clicks call into it. The level
 * buttons get no click action here, only a place in the handler's list.
 */
#include "scenes/LevelSelectionScene.h"

#include "level/LevelTable.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuScreen.h"
#include "scenes/menus/TitleCard.h"
#include "scenes/menus/UiKit.h"
#include "ui/LevelSelectionHandler.h"

#include <string>

namespace {
using namespace UiKit;

// Canvas units on the 1920 x 1080 reference: three rows of three.
constexpr int kColumns = 3;
constexpr Vector2 kLevelSize{400.0f, 170.0f};
// Step from one button to the next, not the space between them: with buttons of 400 by 170 it
// leaves 40 units across and 30 down.
constexpr Vector2 kLevelGap{440.0f, 200.0f};
constexpr Color kLockedColor{0.40f, 0.37f, 0.34f, 1.0f};

// A face child of a level button: its big line and its small line, filling the button.
SceneObject& AddFace(Scene& scene, SceneObject& button, const char* name, const std::string& big,
                     const std::string& small, const Color& color, const Color& smallColor) {
    SceneObject& face = Child(scene, button, name);
    Fill(face);
    AddText(scene, face, "Big", big, 48, color, {0.5f, 0.5f}, {0.0f, 24.0f}, {380.0f, 70.0f}).SetBold(true);
    AddText(scene, face, "Small", small, 30, smallColor, {0.5f, 0.5f}, {0.0f, -36.0f}, {380.0f, 50.0f});
    return face;
}

Button& AddLevelButton(Scene& scene, SceneObject& panel, int level) {
    const int i = level - 1;
    // Taking 1 from the column number centres the middle column on x 0. Level 6 has i = 5, so
    // column 2, and stands at x = 440.
    const float x = (float(i % kColumns) - 1.0f) * kLevelGap.x;
    // The division is done on whole numbers before the cast, which gives the row: levels 1 to 3
    // share y 120, 4 to 6 get -80 and 7 to 9 get -280.
    const float y = 120.0f - float(i / kColumns) * kLevelGap.y;
    const std::string name = "Level" + std::to_string(level) + "Btn";
    SceneObject& object = Child(scene, panel, name.c_str());
    Place(object, {0.5f, 0.5f}, {x, y}, kLevelSize);
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    button.SetColors(ButtonColors());
    const std::string title = "Level " + std::to_string(level);
    // Both faces are made for each button, so showing a level as open or locked is a matter of
    // which child is active.
    AddFace(scene, object, "Face", title, LevelTable::Of(level).day ? "Day" : "Night", kTextColor, kDimTextColor);
    // A locked level says what opens it.
    AddFace(scene, object, "Locked", title, "Finish level " + std::to_string(level - 1) + " first", kLockedColor,
            kLockedColor)
        .SetActive(false);
    return button;
}
} // namespace

void LevelSelectionScene::Build(Scene& scene) {
    SceneObject& canvas = MenuScreen::Build(scene, "LevelCanvas");
    AddBackdrop(scene, canvas, "Shade", Color(0.0f, 0.0f, 0.0f, 0.35f));
    AddText(scene, canvas, "Title", "Choose a level", 84, TitleCard::kTitleColor, {0.0f, 1.0f},
            {150.0f, -80.0f}, {1200.0f, 120.0f}, TextAnchor::MiddleLeft)
        .SetBold(true);
    auto& handler = scene.CreateObject("LevelSelectionHandler").AddComponent<LevelSelectionHandler>();
    Text& finished = AddText(scene, canvas, "StoryFinished", "Story finished: every night survived", 36,
                             kAccentColor, {0.0f, 1.0f}, {150.0f, -185.0f}, {1200.0f, 56.0f}, TextAnchor::MiddleLeft);
    finished.GetObject().SetActive(false);
    handler.storyFinished = &finished.GetObject();
    // The click lambdas keep this Ref and test it before each call, so a click does nothing once
    // the handler is gone.
    Ref<LevelSelectionHandler> self = &handler;

    SceneObject& modes = Child(scene, canvas, "ModesPanel");
    Fill(modes);
    Button& story = AddButton(scene, modes, "StoryBtn", "Story", {0.5f, 0.5f}, {0.0f, 40.0f}, {620.0f, 200.0f}, 64);
    story.OnClick().Add([self] {
        if (self) self->SelectLevelMode();
    });
    AddText(scene, modes, "StoryLine", "From the first night to the last, in order.", 34, kDimTextColor,
            {0.5f, 0.5f}, {0.0f, -110.0f}, {1200.0f, 60.0f});
    handler.ModesPanel = &modes;

    SceneObject& levels = Child(scene, canvas, "LevelsPanel");
    Fill(levels);
    // Pushed in level order, so a button's index is its level less one: level 4 is at index 3.
    for (int level = 1; level <= LevelTable::kLevels; ++level)
        handler.levelButtons.push_back(&AddLevelButton(scene, levels, level));
    levels.SetActive(false);
    handler.LevelsPanel = &levels;

    // A child of the canvas and not of either panel, so it stays up while the panels are swapped.
    AddButton(scene, canvas, "BackBtn", "Back", {0.0f, 0.0f}, {150.0f, 60.0f}, {280.0f, 86.0f})
        .OnClick()
        .Add([self] {
            if (self) self->OnClickBack();
        });
}
