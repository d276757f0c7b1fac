#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Slider;
class Text;

/// Shows a slider's value as text, with `decimals` places, whoever set it.
class SliderValueText : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Text> text;
    int decimals = 1;

    void LateUpdate() override;

private:
    float m_shown = -1e30f;
};
