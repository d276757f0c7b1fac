#pragma once

#include "platform/math/Color.h"

#include <string>

class Scene;
class Text;

/// A screen-space canvas with a large centred title and a small line under it.
class TitleCard {
public:
    /// Adds the canvas object `name` with children "Title" and "Line" (the line is left out when empty).
    /// Returns the title text.
    static Text& Add(Scene& scene, const std::string& name, const std::string& title,
                     const std::string& line);

    static constexpr Color kTitleColor{0.86f, 0.78f, 0.64f, 1.0f};
    static constexpr Color kLineColor{0.55f, 0.52f, 0.48f, 1.0f};
};
