#pragma once

#include "platform/math/Vector3.h"

#include <memory>
#include <string>

class AudioClip;

/// One clip sounding in the world, as AudioMixer::Audible reports it.
struct AudibleSound {
    std::shared_ptr<const AudioClip> clip;
    /// Where it sounds from (the source's position); meaningful only when `positional`.
    Vector3 position;
    /// The source's volume (times the one-shot's scale) after its 3D roll-off at the listener, 0..1;
    /// the master and group volumes leave it alone.
    float loudness = 0.0f;
    /// A 3D source (spatial blend above 0).
    bool positional = false;
    /// What the one-shot was played to read as, in place of the clip's own caption; empty for none.
    std::string caption;
};
