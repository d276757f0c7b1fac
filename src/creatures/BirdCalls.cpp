/*
 * Plays a bird's calls on a timer that sets itself again after each turn.
 */
#include "creatures/BirdCalls.h"

#include "audio/AudioSourceX.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

void BirdCalls::Start() {
    ScheduleNext();
}

void BirdCalls::ScheduleNext() {
    Invoke([this] { Call(); }, Random::Range(minInterval, maxInterval));
}

void BirdCalls::Call() {
    AudioSource* source = GetComponent<AudioSource>();
    if (source && !calls.empty() && IsActiveAndEnabled())
        AudioSourceX::XPlayOneShot(*source, calls[static_cast<size_t>(Random::Range(0, int(calls.size())))]);
    // Runs even when no call was played, so a disabled bird is heard again once enabled.
    ScheduleNext();
}
