#pragma once

class Scene;

/// The main menu: the title over a dusky backdrop and the menu music. The menu's controls come later.
class MainMenuScene {
public:
    static void Build(Scene& scene);
};
