#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/GuiStyle.h"

#include <string>

class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Slider;
class Text;
class Toggle;

/// Small builders for the game's canvases. Sizes and positions are canvas units on the 1920 x 1080
/// reference; anchors are 0..1 with y up.
namespace UiKit {
constexpr Color kButtonColor{0.17f, 0.12f, 0.08f, 0.94f};
/// Under the pointer: a warm ember brown, plainly lighter than the resting face.
constexpr Color kButtonHoverColor{0.46f, 0.25f, 0.10f, 0.97f};
/// Held down: brighter still.
constexpr Color kButtonPressedColor{0.70f, 0.36f, 0.12f, 1.0f};
constexpr Color kButtonDisabledColor{0.09f, 0.085f, 0.08f, 0.85f};
constexpr Color kTextColor{0.97f, 0.91f, 0.80f, 1.0f};
constexpr Color kDimTextColor{0.62f, 0.58f, 0.52f, 1.0f};
constexpr Color kAccentColor{0.96f, 0.62f, 0.30f, 1.0f};
constexpr int kButtonFont = 40;

/// The tints of every button face: the image is white and the state colour is the face.
ColorBlock ButtonColors();

SceneObject& Child(Scene& scene, SceneObject& parent, const char* name);
/// A rectangle of `size` around the anchor point `anchor`, offset by `position`.
RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size);
/// Stretched over the parent.
RectTransform& Fill(SceneObject& object);
/// Centred text that lets pointers through.
Text& Label(SceneObject& object, const std::string& text, int size, const Color& color);
/// A child `name` placed like Place, with a label aligned by `alignment`.
Text& AddText(Scene& scene, SceneObject& parent, const char* name, const std::string& text, int size,
              const Color& color, Vector2 anchor, Vector2 position, Vector2 box,
              TextAnchor alignment = TextAnchor::MiddleCenter);
/// A child `name` stretched over the parent, a plain colour that lets pointers through.
Image& AddBackdrop(Scene& scene, SceneObject& parent, const char* name, const Color& color);
/// A button named `name` with its label text on its first child "Label"; its face tints with the pointer.
Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, int fontSize = kButtonFont);
/// A square check box named `name`; its child "Check" shows while it is on.
Toggle& AddToggle(Scene& scene, SceneObject& parent, const char* name, Vector2 anchor, Vector2 position,
                  float side);
/// A horizontal bar named `name` in [min, max]: a track, a fill from the left ("Fill") and a handle
/// ("Handle"). Pointers set it unless `interactable` is false.
Slider& AddSlider(Scene& scene, SceneObject& parent, const char* name, Vector2 anchor, Vector2 position,
                  Vector2 size, float min, float max, bool interactable = true);
} // namespace UiKit
