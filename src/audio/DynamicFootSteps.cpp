/*
 * Draws a random clip from slot 1 upward, plays it, then swaps it into slot 0 to keep it out of
 * the next draw.
 */
#include "audio/DynamicFootSteps.h"

#include "audio/AudioSourceX.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsMaterial.h"

#include <string>
#include <utility>

namespace Tessk::FirstPerson {

void DynamicFootSteps::PlaySound(AudioSource& source) {
    if (m_FootstepSounds.size() < 2) {
        Log::Warning(std::string("Atleast two footsteps are required for physicsMat : ") +
                     (physicMaterial ? physicMaterial->Name() : std::string()));
        return;
    }
    // Relies on the upper bound being excluded: with 4 clips, n is 1, 2 or 3.
    int n = Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    std::shared_ptr<AudioClip> clip = m_FootstepSounds[n];
    if (!clip) return;
    source.SetClip(clip);
    AudioSourceX::XPlayOneShot(source, clip);
    // With clips A, B, C, D and n = 2, the order becomes C, B, A, D. The swap happens even when
    // the effects switch kept the step silent.
    m_FootstepSounds[n] = std::move(m_FootstepSounds[0]);
    m_FootstepSounds[0] = std::move(clip);
}

} // namespace Tessk::FirstPerson
