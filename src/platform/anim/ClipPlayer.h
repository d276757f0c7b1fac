#pragma once

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/anim/BoundClip.h"
#include "platform/anim/ClipCursor.h"

#include <memory>
#include <string>
#include <vector>

class AnimationClip;

/// The simple clip player: named clips played one at a time on its object's hierarchy, with cross-fades
/// that blend the outgoing and incoming poses. A clip that does not loop stops at its end and leaves its
/// last pose. Events go to the AnimationEventReceiver on this object. Scaled time.
class ClipPlayer : public AnimatedBehaviour {
public:
    /// Adds `clip` under `name` (its own name when empty), replacing a clip of that name. The first clip
    /// added is the default one.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name = {});
    bool HasClip(const std::string& name) const;

    /// Plays the default clip when nothing else was started by then (true by default).
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }

    /// Plays `name` from its start at once; false (with a warning) for an unknown name.
    bool Play(const std::string& name);
    /// Plays the default clip; false when there is none.
    bool Play();
    /// Fades `name` in from its start over `fadeLength` scaled seconds while the current clip fades out.
    /// Crossfading to the clip already playing changes nothing. false for an unknown name.
    bool CrossFade(const std::string& name, float fadeLength);
    /// Stops playback; the pose stays where it is.
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    /// The clip playing (the incoming one during a cross-fade); empty when stopped.
    const std::string& CurrentClipName() const { return m_currentName; }
    bool IsCrossFading() const { return !m_fadingName.empty(); }
    /// Playback seconds of the current clip.
    double Time() const { return m_current.Time(); }

    /// Playback speed multiplier; negative values are clamped to 0.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);

    void Start() override;
    void Animate(float deltaTime) override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    const Entry* Find(const std::string& name) const;
    void ApplyPose();

    std::vector<Entry> m_clips;
    bool m_playAutomatically = true;
    bool m_playing = false;
    bool m_everPlayed = false;
    std::string m_currentName;
    ClipCursor m_current;
    std::string m_fadingName; ///< Outgoing clip during a cross-fade.
    ClipCursor m_fading;
    BoundClip m_bound; ///< The current clip's targets, while no cross-fade runs.
    float m_fadeElapsed = 0.0f;
    float m_fadeLength = 0.0f;
    float m_speed = 1.0f;
};
