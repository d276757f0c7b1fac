#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "player/Interaction.h"

#include <memory>

class AudioClip;
class AudioClipSources;
class AudioSource;

/// The radio on the mud house's table: silent except in levels 2 and 8, where it carries the level's
/// hint. In level 2 it only crackles and the level ends 7 s later; in level 8 it works, help is on its
/// way, and the level ends 21 s after the interaction.
class Radio : public Interaction {
public:
    /// Interactable (with the radio's hint and its source in the audio library) in levels 2 and 8.
    void Start() override;
    void OnInteract() override;
    const char* PromptText() const override { return "Use the radio"; }

    static constexpr float kVolume = 0.5f;
    /// Level 2: the level-complete panel this long after the interaction.
    static constexpr float kBrokenPanelDelay = 7.0f;
    /// Level 8: the help message this long after the interaction, the panel this much later again.
    static constexpr float kHelpMessageAfter = 11.0f;
    static constexpr float kPanelAfterHelp = 10.0f;

private:
    /// Level 8: "I think it's working!", the help message at 11 s, the level-complete panel at 21 s.
    Routine HelpRoutine();
    /// XPlay of the named clip on the radio's source, then its volume and loop.
    void PlayOnSource(std::shared_ptr<AudioClip> AudioClipSources::*clip, bool loop);

    /// This object's own source, taken at start-up.
    Ref<AudioSource> source;
};
