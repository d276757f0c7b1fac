#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>

class SniperController;
class Text;

/// The rifle's shots left, by the rifle while it is in hand ("Shots  3 / 5"), hidden otherwise.
class ShotCounter : public Behaviour {
public:
    Ref<SniperController> rifle;
    Ref<Text> label;

    static std::string Shown(int left, int most);

    void LateUpdate() override;

private:
    int m_shown = -1;
};
