/*
 * Assembles canvas widgets out of child objects, rectangles, images and text. Each builder first
 * makes a child, then gives it a rectangle with Place or Fill, then adds the graphic and, for a
 * control, the component that drives it. Place and Fill both add a RectTransform, so an object
 * gets one or the other, once. Only the image on a control's own object takes pointer hits;
 * labels, fills, check marks and handles let them through to it.
 */
#include "scenes/menus/UiKit.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace UiKit {

namespace {
constexpr Color kTrackColor{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Color kFillColor{0.62f, 0.20f, 0.10f, 1.0f};
constexpr Color kHandleColor{0.97f, 0.91f, 0.80f, 1.0f};
// Tints multiply the handle's own colour: hovering gives about {0.97, 0.66, 0.36}, from 0.91 x
// 0.72 in green and 0.80 x 0.45 in blue.
constexpr Color kHandleHoverTint{1.0f, 0.72f, 0.45f, 1.0f};
constexpr Color kHandlePressedTint{1.0f, 0.55f, 0.25f, 1.0f};

Image& AddImage(SceneObject& object, const Color& color, bool hit) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(hit);
    return image;
}
} // namespace

ColorBlock ButtonColors() {
    ColorBlock colors;
    colors.normal = kButtonColor;
    colors.highlighted = kButtonHoverColor;
    colors.pressed = kButtonPressedColor;
    colors.disabled = kButtonDisabledColor;
    return colors;
}

SceneObject& Child(Scene& scene, SceneObject& parent, const char* name) {
    return scene.CreateObject(name, &parent.GetTransform());
}

// The pivot equals the anchor, so `position` is the gap between matching points of parent and
// child: anchor {1, 0} with position {-20, 20} puts the child's bottom right corner 20 units in
// from the parent's on both axes.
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
    label.SetRaycastTarget(false);
    return label;
}

Text& AddText(Scene& scene, SceneObject& parent, const char* name, const std::string& text, int size,
              const Color& color, Vector2 anchor, Vector2 position, Vector2 box, TextAnchor alignment) {
    SceneObject& object = Child(scene, parent, name);
    Place(object, anchor, position, box);
    Text& label = Label(object, text, size, color);
    label.SetAlignment(alignment);
    return label;
}

Image& AddBackdrop(Scene& scene, SceneObject& parent, const char* name, const Color& color) {
    SceneObject& object = Child(scene, parent, name);
    Fill(object);
    return AddImage(object, color, false);
}

Button& AddButton(Scene& scene, SceneObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, int fontSize) {
    SceneObject& object = Child(scene, parent, name);
    Place(object, anchor, position, size);
    // White, so the state colours from ButtonColors show unchanged when they tint it.
    AddImage(object, Color::White, true);
    Button& button = object.AddComponent<Button>();
    button.SetColors(ButtonColors());
    SceneObject& labelObject = Child(scene, object, "Label");
    Fill(labelObject);
    // Best fit shrinks long text down to half of `fontSize` at the least: with the default of 40
    // the label ranges from 20 to 40.
    Label(labelObject, text, fontSize, kTextColor).SetBestFit(true, fontSize / 2, fontSize);
    return button;
}

Toggle& AddToggle(Scene& scene, SceneObject& parent, const char* name, Vector2 anchor, Vector2 position,
                  float side) {
    SceneObject& object = Child(scene, parent, name);
    Place(object, anchor, position, {side, side});
    AddImage(object, Color::White, true);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetColors(ButtonColors());
    SceneObject& check = Child(scene, object, "Check");
    Place(check, {0.5f, 0.5f}, {0.0f, 0.0f}, {side * 0.55f, side * 0.55f});
    toggle.SetGraphic(&AddImage(check, kAccentColor, false));
    return toggle;
}

Slider& AddSlider(Scene& scene, SceneObject& parent, const char* name, Vector2 anchor, Vector2 position,
                  Vector2 size, float min, float max, bool interactable) {
    SceneObject& object = Child(scene, parent, name);
    Place(object, anchor, position, size);
    Image& track = AddImage(object, kTrackColor, interactable);
    SceneObject& fill = Child(scene, object, "Fill");
    RectTransform& fillRect = Fill(fill);
    AddImage(fill, kFillColor, false);
    Slider& slider = object.AddComponent<Slider>();
    slider.SetFillRect(&fillRect);
    // The handle shows hover and press; the track keeps its colour (a bar that only shows progress too).
    ColorBlock colors;
    colors.highlighted = kHandleHoverTint;
    colors.pressed = kHandlePressedTint;
    colors.disabled = Color::White;
    slider.SetColors(colors);
    // The track stands in as the tinted graphic for a bar without a handle; such a bar is
    // disabled, and the white disabled tint leaves the track's colour as it is. An interactive
    // slider swaps in the handle below.
    slider.SetTargetGraphic(&track);
    if (interactable) {
        SceneObject& handle = Child(scene, object, "Handle");
        // The size delta adds to the anchored track height: a bar 20 high gets a handle 32 wide
        // and 20 + 12 = 32 high, so it is square.
        RectTransform& handleRect = handle.AddComponent<RectTransform>();
        // Anchored at the value along x and over the track's height, standing out above and below it.
        handleRect.SetSizeDelta({size.y * 1.6f, size.y * 0.6f});
        slider.SetTargetGraphic(&AddImage(handle, kHandleColor, false));
        slider.SetHandleRect(&handleRect);
    }
    slider.SetRange(min, max);
    slider.SetInteractable(interactable);
    return slider;
}

} // namespace UiKit
