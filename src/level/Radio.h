#pragma once

#include "level/StoryRoles.h"
#include "level/StoryServices.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "player/Interaction.h"

#include <functional>
#include <memory>

class LevelEnds;
class AudioClip;
class AudioClipSources;
class AudioSource;

/// The radio on the mud house's table: silent unless its part in the level says otherwise, and then it
/// carries the level's hint. Crackling, it only crackles and the level ends 7 s later; calling for help,
/// it works, help is on its way, and the level ends 21 s after the interaction.
class Radio : public Interaction {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// Its part in the level being played; set when the scene is built.
    RadioRole role = RadioRole::Silent;

    /// Called as the call for help starts; the scene sends whatever hears the radio.
    std::function<void()> onCallForHelp;

    /// Interactable (with the radio's hint and its source in the audio library) unless silent.
    void Start() override;
    void OnInteract() override;
    const char* PromptText() const override { return "Use the radio"; }

    static constexpr float kVolume = 0.5f;
    /// Crackling: the level-complete panel this long after the interaction.
    static constexpr float kBrokenPanelDelay = 7.0f;
    /// Calling for help: the help message this long after the interaction, the panel this much later again.
    static constexpr float kHelpMessageAfter = 11.0f;
    static constexpr float kPanelAfterHelp = 10.0f;

private:
    /// Calling for help: "I think it's working!", the help message at 11 s, the level-complete panel at 21 s.
    Routine HelpRoutine();
    /// XPlay of the named clip on the radio's source, then its volume and loop.
    void PlayOnSource(std::shared_ptr<AudioClip> AudioClipSources::*clip, bool loop);

    /// This object's own source, taken at start-up.
    Ref<AudioSource> source;
};
