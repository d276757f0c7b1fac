#pragma once

#include "platform/scene/Behaviour.h"

#include <memory>
#include <vector>

class AudioClip;

/// A bird's call now and then: one of `calls`, picked at random, on the AudioSource of its object, every
/// minInterval to maxInterval seconds (the first call within that time after start). Follows the effects
/// switch.
class BirdCalls : public Behaviour {
public:
    std::vector<std::shared_ptr<AudioClip>> calls;
    float minInterval = 6.0f;
    float maxInterval = 16.0f;

    void Start() override;

private:
    void ScheduleNext();
    void Call();
};
