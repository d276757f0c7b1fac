/*
 * Polls the slider in LateUpdate and rewrites the label only when the value differs from the last
 * one shown.
 */
#include "ui/SliderValueText.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdio>

void SliderValueText::LateUpdate() {
    Slider* source = slider.Get();
    Text* label = text.Get();
    if (!source || !label || source->Value() == m_shown) return;
    m_shown = source->Value();
    char buffer[32];
    // The clamp keeps the precision between 0 and 6, so `decimals` of 9 prints six places;
    // snprintf cuts longer text to fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), m_shown);
    label->SetText(buffer);
}
