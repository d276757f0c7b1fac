#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

class RectTransform;
class Text;

/// Authoring aid: shrinks the UI below this object by 1.5. The object's own rectangle keeps its position
/// and size; every rectangle under it has its anchored position and size divided by 1.5, and every text
/// (this object's too) its font size.
class ResizeUI final : public Component {
public:
    static constexpr float kFactor = 1.5f;

    /// The subtree's rectangles, inactive ones too, this object's own first (when it has one).
    std::vector<Ref<RectTransform>> rects;
    /// The subtree's texts, inactive ones too.
    std::vector<Ref<Text>> texts;

    /// Fills `rects` and `texts` and shrinks them; each call shrinks again.
    void Resize();
};
