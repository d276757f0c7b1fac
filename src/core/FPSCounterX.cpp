#include "core/FPSCounterX.h"

#include <climits>
#include <cmath>
#include <string>

void FPSCounterX::Init(int screenWidth, int screenHeight) {
    rect = Rect(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>((screenHeight * 2) / 100));
    guiStyle.fontSize = fontSize;
    guiStyle.textColor = TextColor;
    guiStyle.alignment = anchor;
}

std::string FPSCounterX::Label(float smoothDeltaTime) {
    // Guard the conversion: a frozen or tiny frame time must not overflow the integer.
    // A steady 1/60 s frame is 59.99999 after float rounding: a hair of tolerance keeps it 60.
    double fps = smoothDeltaTime > 0.0f ? 1.0 / smoothDeltaTime + 1e-4 : 0.0;
    long long shown = fps >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<long long>(std::trunc(fps));
    return "FPS : " + std::to_string(shown);
}
