/*
 * Builds canvas objects in layers: Child makes the object, Place or Fill gives it a rectangle, and
 * Label adds text. AddButton chains these into a complete button.
 */
#include "scenes/UiKit.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiKit {

SceneObject& Child(Scene& scene, SceneObject& parent, const char* name) {
    return scene.CreateObject(name, &parent.GetTransform());
}

// Equal anchors keep the rectangle from stretching, so the size delta is its full size. The pivot
// matches the anchor: with anchor (1, 1) and position (-20, -20), the top right corner sits 20
// units in from the parent's.
RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& Fill(SceneObject& object) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Stretch();
    return rect;
}

Text& Label(SceneObject& object, const std::string& text, int size, const Color& color) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // In a button the label covers the whole face and would otherwise take the pointer ahead of
    // the image.
    label.SetRaycastTarget(false);
    return label;
}

Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, int fontSize) {
    SceneObject& object = Child(scene, parent, name);
    Place(object, anchor, position, size);
    object.AddComponent<Image>().SetColor(kButtonColor);
    Button& button = object.AddComponent<Button>();
    SceneObject& labelObject = Child(scene, object, "Label");
    Fill(labelObject);
    Label(labelObject, text, fontSize, kTextColor);
    return button;
}

} // namespace UiKit
