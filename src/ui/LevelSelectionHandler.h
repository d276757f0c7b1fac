#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

class Button;
class SceneObject;

/// Level selection: a mode panel, then one button per level. Buttons past GameData.LevelsUnlocked are
/// locked (not interactable, their locked face shown); a level button sets the level and SecondLoading and
/// opens the loading screen, which then loads gameplay.
class LevelSelectionHandler : public Behaviour {
public:
    Ref<SceneObject> ModesPanel;
    Ref<SceneObject> LevelsPanel;
    /// Button i starts level i + 1; its first child is its normal face, its second its locked face.
    std::vector<Ref<Button>> levelButtons;
    /// Shown once the story has been played to its end; may be empty.
    Ref<SceneObject> storyFinished;

    /// Mode chosen: the levels panel instead of the modes panel.
    void SelectLevelMode();
    /// Back to the main menu (FromGamePlay set, no loading screen).
    void OnClickBack();
    void SelectLevel(int Level);

    /// Locks the buttons past the unlocked levels, wires every button to its level and shows whether the
    /// story was finished.
    void Start() override;
    /// The pause action (Escape) steps back: from the levels to the modes, from the modes to the menu.
    void Update() override;

private:
    void Lock(Button& button);
};
