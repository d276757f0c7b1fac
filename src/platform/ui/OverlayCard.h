#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiSystem.h"

#include <string>

class Button;
class Engine;
class Image;
class SceneObject;
class Text;

/// Builders for the platform's full-screen cards (the desktop advert and rating cards): a canvas above
/// every game canvas, kept across scene loads, with a dimmed backdrop that takes every pointer. Sizes and
/// positions are units of the 1920 x 1080 reference, anchors 0..1 with y up.
namespace OverlayCard {
constexpr int kSortingOrder = UiSystem::kOverControlsOrder;

/// A new card root named `name` in the active scene, over the whole screen in `backdrop`. Like a phone's
/// system screens the card takes the game's focus (delivered next frame) and keeps the pointer free while
/// it is up.
SceneObject& Create(Engine& engine, const char* name, const Color& backdrop);
/// Removes the card at the end of the frame and gives the focus back.
void Dismiss(Engine& engine, SceneObject& root);
/// A plain box centred at `anchor` + `position` (a window for the card's content).
Image& Panel(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, const Color& color);
/// Text centred at `anchor` + `position` in a box of `size`.
Text& Label(SceneObject& parent, const char* name, const std::string& text, Vector2 anchor, Vector2 position,
            Vector2 size, int fontSize, const Color& color);
/// A button whose label (first child "Label") reads `text`.
Button& AddButton(SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, const Color& color, int fontSize = 36);
} // namespace OverlayCard
