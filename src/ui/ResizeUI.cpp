/*
 * Lists the subtree's rectangles and texts afresh on each call, then shrinks them in place, so the
 * effect compounds: a width of 150 becomes 100, and about 66.7 after a second call.
 */
#include "ui/ResizeUI.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ResizeUI::Resize() {
    rects.clear();
    for (RectTransform* rect : GetObject().GetComponentsInChildren<RectTransform>(true)) rects.emplace_back(rect);
    for (Ref<RectTransform>& ref : rects) {
        RectTransform& rect = *ref;
        // The root stays where it is; only what it holds shrinks.
        if (&rect.GetObject() == &GetObject()) continue;
        rect.SetAnchoredPosition(rect.AnchoredPosition() / kFactor);
        rect.SetSizeDelta(rect.SizeDelta() / kFactor);
    }
    texts.clear();
    for (Text* text : GetObject().GetComponentsInChildren<Text>(true)) {
        texts.emplace_back(text);
        // The cast drops the fraction: size 20 gives 13.33 and is stored as 13.
        text->SetFontSize(static_cast<int>(static_cast<float>(text->FontSize()) / kFactor));
    }
}
