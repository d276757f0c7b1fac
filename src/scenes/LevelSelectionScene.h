#pragma once

class Scene;

/// Level selection: a mode panel ("LevelCanvas/ModesPanel/StoryBtn"), then the levels panel with one button
/// per level ("LevelCanvas/LevelsPanel/Level1Btn" .. "Level9Btn"), each with a normal face ("Face") and a
/// locked face ("Locked"), and a Back button ("LevelCanvas/BackBtn"). LevelSelectionHandler runs it.
class LevelSelectionScene {
public:
    static void Build(Scene& scene);
};
