/*
 * Plays named clips with one current cursor and, during a cross-fade, a second cursor for the
 * outgoing clip; a non-empty m_fadingName marks a running fade. Play and CrossFade set up the
 * cursors, and Animate moves them on, writes the pose, ends a finished fade or clip and then sends
 * the events. With automatic play on, Start begins the default clip unless a clip was started or
 * Stop was called before it.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) {
        Log::Warning("Anim: ClipPlayer.AddClip without a clip on '" + GetObject().Name() + "'");
        return;
    }
    std::string key = name.empty() ? clip->Name() : name;
    for (Entry& e : m_clips)
        if (e.name == key) {
            // The entry keeps its place, so a replaced first clip is still the default. A cursor
            // already playing the old clip holds on to it until the name is started again.
            e.clip = std::move(clip);
            return;
        }
    m_clips.push_back({key, std::move(clip)});
}

bool ClipPlayer::HasClip(const std::string& name) const {
    return Find(name) != nullptr;
}

const ClipPlayer::Entry* ClipPlayer::Find(const std::string& name) const {
    for (const Entry& e : m_clips)
        if (e.name == name) return &e;
    return nullptr;
}

bool ClipPlayer::Play(const std::string& name) {
    const Entry* e = Find(name);
    if (!e) {
        Log::Warning("Anim: ClipPlayer on '" + GetObject().Name() + "' has no clip '" + name + "'");
        return false;
    }
    m_currentName = e->name;
    m_current = ClipCursor(e->clip);
    m_fadingName.clear();
    m_fading = ClipCursor();
    m_playing = true;
    m_everPlayed = true;
    return true;
}

bool ClipPlayer::Play() {
    if (m_clips.empty()) return false;
    return Play(m_clips.front().name);
}

bool ClipPlayer::CrossFade(const std::string& name, float fadeLength) {
    const Entry* e = Find(name);
    if (!e) {
        Log::Warning("Anim: ClipPlayer on '" + GetObject().Name() + "' has no clip '" + name + "'");
        return false;
    }
    // Only the incoming clip counts as already playing; fading back to the outgoing one starts it
    // anew from 0.
    if (m_playing && m_currentName == name) return true;
    // A length that is 0, negative or NaN switches at once, so m_fadeLength stays above 0 for the
    // division in ApplyPose.
    if (!m_playing || !(fadeLength > 0.0f)) return Play(name);
    // The older outgoing clip of a fade in progress is dropped.
    m_fadingName = m_currentName;
    m_fading = m_current;
    m_fadeElapsed = 0.0f;
    m_fadeLength = fadeLength;
    m_currentName = e->name;
    m_current = ClipCursor(e->clip);
    return true;
}

void ClipPlayer::Stop() {
    m_playing = false;
    // Counts as a start, so Stop before Start also cancels automatic play.
    m_everPlayed = true;
    m_currentName.clear();
    m_current = ClipCursor();
    m_fadingName.clear();
    m_fading = ClipCursor();
}

bool ClipPlayer::IsPlaying() const {
    return m_playing;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    return m_playing && (m_currentName == name || m_fadingName == name);
}

void ClipPlayer::SetSpeed(float speed) {
    if (!(speed >= 0.0f)) {
        Log::Warning("Anim: ClipPlayer speed must not be negative; using 0");
        speed = 0.0f;
    }
    m_speed = speed;
}

void ClipPlayer::Start() {
    if (m_playAutomatically && !m_everPlayed) Play();
}

void ClipPlayer::Animate(float deltaTime) {
    if (!m_playing) return;
    float step = deltaTime * m_speed;
    std::vector<AnimationEvent> events;
    m_current.Advance(step, events);
    if (!m_fadingName.empty()) {
        m_fading.Advance(step, events);
        m_fadeElapsed += step;
    }
    // Runs before the fade is ended, so the last frame is still a blend: 0.35 of 0.3 seconds gives
    // a weight above 1, which Blend clamps to 1.
    ApplyPose();
    if (!m_fadingName.empty() && m_fadeElapsed >= m_fadeLength) {
        m_fadingName.clear();
        m_fading = ClipCursor();
    }
    // A short clip that ends during its fade-in keeps the player running until the fade is over.
    if (m_fadingName.empty() && m_current.IsFinished()) m_playing = false;
    // Comes last so that a clip started by a handler is not undone by the checks above.
    SendEvents(events);
}

void ClipPlayer::ApplyPose() {
    int missing = 0;
    if (m_fadingName.empty()) {
        missing = m_bound.Write(m_current, GetTransform());
    } else {
        AnimationPose pose, from;
        m_current.Sample(pose);
        m_fading.Sample(from);
        pose = AnimationPose::Blend(from, pose, m_fadeElapsed / m_fadeLength, GetTransform());
        missing = pose.Apply(GetTransform());
    }
    if (missing > 0)
        WarnOnce("paths:" + m_currentName, "Anim: clip '" + m_currentName + "' on '" + GetObject().Name() +
                                               "' animates " + std::to_string(missing) +
                                               " channel(s) with no matching child");
}
