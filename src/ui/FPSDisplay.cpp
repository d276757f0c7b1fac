/*
 * Draws a smoothed frame time, the matching frame rate and the screen's refresh rate along the top
 * of the screen.
 */
#include "ui/FPSDisplay.h"

#include "platform/scene/Engine.h"
#include "platform/ui/ImmediateGui.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kSmoothing = 0.1f;
} // namespace

void FPSDisplay::Update() {
    // Closes a tenth of the gap each frame, so one slow frame barely moves the reading: from 0.020
    // s, a 0.030 s frame gives 0.021.
    deltaTime += (Engine::Current().Time().UnscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FPSDisplay::OnGui(ImmediateGui& gui) {
    Engine& engine = Engine::Current();
    // Two percent of the height in whole pixels: 1080 gives 21.
    int strip = (engine.ScreenHeight() * 2) / 100;
    GuiStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = strip * fontSize;
    style.textColor = fpsColor;
    Rect rect(0.0f, 0.0f, static_cast<float>(engine.ScreenWidth()), static_cast<float>(strip));
    gui.Label(rect, Label(deltaTime, engine.ScreenRefreshRate()), style);
}

std::string FPSDisplay::Label(float deltaTime, int refreshRate) {
    // Rounded half away from zero; a frame time of 0 (nothing measured yet) shows 0 fps, not infinity.
    double fps = deltaTime > 0.0f ? std::round(1.0 / deltaTime) : 0.0;
    char text[96];
    // A frame time of 0.0167 s prints as 16.7 ms and 60 fps.
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps), RefreshRate %d", deltaTime * 1000.0, fps, refreshRate);
    return text;
}
