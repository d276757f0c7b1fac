#pragma once

class MainMenuHandler;
class MenuAnimations;
class PanelTween;
class Scene;
class SceneObject;

/// The main menu's settings panel: a dark window with a tab per group of settings, each tab a page of
/// rows (a label and its control), and a Done button that closes the panel (and so saves).
///
/// The rows come from the table `kRows` in SettingsPanel.cpp: a tab name, the row's object name, its
/// label and the function that builds its control and wires it to the menu handler. A new tab name makes
/// a new tab; a page holds kRowsPerPage rows.
///
/// Paths scripts may click: "MenuCanvas/SettingsPanel/Window/Tabs/<Tab>Tab",
/// "MenuCanvas/SettingsPanel/Window/Pages/<Tab>/<Row>/Toggle" (switches),
/// "MenuCanvas/SettingsPanel/Window/Pages/<Tab>/<Row>/<Choice>" (choices: Low, Medium, High; Small, Medium,
/// Large),
/// "MenuCanvas/SettingsPanel/Window/Pages/Keys/<Action>/Bind" (then press the new key or button),
/// "MenuCanvas/SettingsPanel/Window/Pages/More keys/Reset/Reset",
/// "MenuCanvas/SettingsPanel/Window/DoneBtn"; sliders ("<Row>/Slider") take "set".
class SettingsPanel {
public:
    /// Builds the panel (inactive) under `canvas` and returns its open/close tween.
    static PanelTween& Build(Scene& scene, SceneObject& canvas, MainMenuHandler& menu, MenuAnimations& panels);

    static constexpr int kRowsPerPage = 5;
};
