#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <string>

class Button;
class RectTransform;
class Scene;
class SceneObject;
class Text;

/// Small builders for the game's canvases. Sizes and positions are canvas units on the 1920 x 1080
/// reference; anchors are 0..1 with y up.
namespace UiKit {
constexpr Color kButtonColor{0.17f, 0.12f, 0.08f, 0.94f};
constexpr Color kTextColor{0.97f, 0.91f, 0.80f, 1.0f};
constexpr int kButtonFont = 40;

SceneObject& Child(Scene& scene, SceneObject& parent, const char* name);
/// A rectangle of `size` around the anchor point `anchor`, offset by `position`.
RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size);
/// Stretched over the parent.
RectTransform& Fill(SceneObject& object);
/// Centred text that lets pointers through.
Text& Label(SceneObject& object, const std::string& text, int size, const Color& color);
/// A button named `name` with its label text on its first child "Label".
Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, int fontSize = kButtonFont);
} // namespace UiKit
