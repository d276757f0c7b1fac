/*
 * Builds a title card as a canvas holding one or two lines of text: both go through the same
 * helper, which makes a full-width strip at a height offset from the middle, and the caller then
 * sets weight and colour on the returned text.
 */
#include "scenes/menus/TitleCard.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
Text& AddText(Scene& scene, SceneObject& parent, const char* name, const std::string& text, int size, float y,
              float height) {
    SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // The anchors span the parent's width but meet in y, so a size delta of 0 means full width
    // while `height` is the strip's real height.
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetAnchoredPosition({0.0f, y});
    rect.SetSizeDelta({0.0f, height});
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}
} // namespace

Text& TitleCard::Add(Scene& scene, const std::string& name, const std::string& title,
                     const std::string& line) {
    SceneObject& canvasObject = scene.CreateObject(name);
    canvasObject.AddComponent<Canvas>();
    Text& titleText = AddText(scene, canvasObject, "Title", title, 132, 60.0f, 180.0f);
    titleText.SetBold(true);
    titleText.SetColor(kTitleColor);
    if (!line.empty()) AddText(scene, canvasObject, "Line", line, 30, -60.0f, 50.0f).SetColor(kLineColor);
    return titleText;
}
