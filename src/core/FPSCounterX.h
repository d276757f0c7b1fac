#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/GuiStyle.h"

/// Settings and layout of the frame counter drawn on top of every scene.
class FPSCounterX {
public:
    bool showFPS = false;
    int fontSize = 20;
    TextAnchor anchor = TextAnchor::UpperLeft;
    Color TextColor = Color(0, 0, 0, 0);
    Rect rect;
    GuiStyle guiStyle;

    /// Lays the counter out as a strip along the top: full width, (height x 2) / 100 pixels high.
    void Init(int screenWidth, int screenHeight);
    /// "FPS : {0}" with 1 / smoothed frame time truncated (0 for a non-positive time).
    static std::string Label(float smoothDeltaTime);
};
