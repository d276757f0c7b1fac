#pragma once

#include <memory>
#include <vector>

class AudioClip;
class AudioSource;
class PhysicsMaterial;

namespace Tessk::FirstPerson {

/// The footstep clips of one ground material. Slot 0 holds the clip played last and is never drawn,
/// so the same clip never sounds twice in a row.
class DynamicFootSteps {
public:
    /// The ground this set answers to, compared by pointer.
    std::shared_ptr<PhysicsMaterial> physicMaterial;
    std::vector<std::shared_ptr<AudioClip>> m_FootstepSounds;

    /// Plays one clip of the set once on `source` (effects switch permitting). Fewer than two clips
    /// logs a warning and plays nothing; an unset clip plays nothing.
    void PlaySound(AudioSource& source);
};

} // namespace Tessk::FirstPerson
