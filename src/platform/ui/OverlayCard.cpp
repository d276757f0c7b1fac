/*
 * Builds overlay cards out of ordinary scene objects. Create makes a root canvas with a backdrop,
 * Panel, Label and AddButton hang elements below whichever parent they are given, and Dismiss
 * destroys the root with everything on it. Each Create needs one matching Dismiss, because the
 * pair raises and lowers a shared overlay count and switches the engine's focus off and on.
 */
#include "platform/ui/OverlayCard.h"

#include "platform/input/CursorState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace OverlayCard {
namespace {
// Both anchors share one point, so the element keeps `size` rather than stretching with its
// parent, and the centred pivot makes `position` refer to its middle.
RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Uses the parent's own scene, not the active one, so a card can still be extended after the
// active scene has changed.
SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}
} // namespace

SceneObject& Create(Engine& engine, const char* name, const Color& backdrop) {
    SceneObject& root = engine.Scenes().ActiveScene().CreateObject(name);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
    // The card outlives scene loads, so it stays until Dismiss is called.
    engine.DontDestroyOnLoad(root);
    SceneObject& back = Child(root, "Backdrop");
    // Stretched over the whole canvas; its Image is a raycast target by default, so it also keeps
    // pointers from reaching graphics beneath the card.
    back.AddComponent<RectTransform>().Stretch();
    back.AddComponent<Image>().SetColor(backdrop);
    // A count rather than a flag: with two cards open it is 2, and dismissing one leaves 1.
    ++engine.Assets().Get<CursorState>().overlays;
    engine.SetFocus(false);
    return root;
}

void Dismiss(Engine& engine, SceneObject& root) {
    engine.Destroy(root);
    --engine.Assets().Get<CursorState>().overlays;
    engine.SetFocus(true);
}

Image& Panel(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, const Color& color) {
    SceneObject& object = Child(parent, name);
    Place(object, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& Label(SceneObject& parent, const char* name, const std::string& text, Vector2 anchor, Vector2 position,
            Vector2 size, int fontSize, const Color& color) {
    SceneObject& object = Child(parent, name);
    Place(object, anchor, position, size);
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetWrap(true);
    // Text lets pointers through, so a label laid over a button does not block it.
    label.SetRaycastTarget(false);
    return label;
}

Button& AddButton(SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, const Color& color, int fontSize) {
    SceneObject& object = Child(parent, name);
    Place(object, anchor, position, size);
    // This Image gives the button its visible area and, as a raycast target by default, the area
    // pointers can hit.
    object.AddComponent<Image>().SetColor(color);
    Button& button = object.AddComponent<Button>();
    SceneObject& labelObject = Child(object, "Label");
    // The caption fills the button, so its centred text follows the button's size.
    labelObject.AddComponent<RectTransform>().Stretch();
    Text& label = labelObject.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor({0.97f, 0.95f, 0.90f, 1.0f});
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return button;
}
} // namespace OverlayCard
