#pragma once

class Scene;
class SceneObject;

/// What the three menu scenes share: a camera, the menu clips (music and click), and a canvas `canvasName`
/// with the painted backdrop under everything else. Returns the canvas object.
class MenuScreen {
public:
    static SceneObject& Build(Scene& scene, const char* canvasName);

    static constexpr const char* kBackdropTexture = "MenuBackdrop";
};
