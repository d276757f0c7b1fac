/*
 * Turns the sounds the mixer reports into caption lines, once a frame and after the frame's
 * updates. Listen merges the audible sounds into m_heard, one entry per caption text; Forget drops
 * entries silent for too long; Show sorts the rest by loudness and writes them to the lines. That
 * order matters: Show fades by what Listen has just marked as heard and must not draw what Forget
 * removes. Entries live across frames, which is what allows a caption to linger and Trace to
 * compare against what it last reported.
 */
#include "ui/ClosedCaptions.h"

#include "core/PlayerSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {
// Loudness at which a caption is at its most opaque, and the faintest a shown caption gets.
constexpr float kFullLoudness = 0.5f;
constexpr float kFaintest = 0.6f;

Text* LabelOf(CanvasGroup& line) {
    Transform* first = line.GetTransform().GetChild(0);
    // Null when the line has no child or the child has no Text; Show then still fades the line but
    // writes nothing.
    return first ? first->GetObject().GetComponent<Text>() : nullptr;
}

// Degrees from the listener's forward to `position` about the vertical, positive to the right.
std::optional<float> DirectionOf(const AudibleSound& sound, const AudioListener* listener) {
    if (!sound.positional || !listener) return std::nullopt;
    const Transform& ears = listener->GetTransform();
    const Vector3 offset = sound.position - ears.Position();
    Vector3 forward = ears.Forward(), right = ears.Right();
    // Flattening both axes takes height and the tilt of the head out of the angle.
    forward.y = right.y = 0.0f;
    const float ahead = Vector3::Dot(offset, forward.Normalized());
    const float aside = Vector3::Dot(offset, right.Normalized());
    // A sound straight above or below, or at the listener itself, has no side to name.
    if (std::fabs(ahead) < 1e-4f && std::fabs(aside) < 1e-4f) return std::nullopt;
    // A sound 3 units ahead and 3 to the right gives 45 degrees, one directly to the right 90, one
    // directly behind 180.
    return std::atan2(aside, ahead) * Mathf::kRad2Deg;
}
} // namespace

// Limits belong to the milder case: 45 is still unmarked and 135 still a side. So 30 gives the
// bare caption, 90 a triangle after it, -90 one before it, and 170 or -170 a down triangle on both
// ends.
std::string ClosedCaptions::Marked(const std::string& caption, std::optional<float> direction) {
    if (!direction || std::fabs(*direction) <= 45.0f) return caption;
    if (std::fabs(*direction) > 135.0f) return "\u25BC " + caption + " \u25BC";
    return *direction > 0.0f ? caption + " \u25B6" : "\u25C0 " + caption;
}

void ClosedCaptions::LateUpdate() {
    Engine& engine = GetObject().GetScene().GetEngine();
    if (!PlayerSettings::Of(engine).On(PlayerSettings::Value::Captions)) {
        // Clears the lines when the setting goes off; m_heard is empty afterwards, so later frames
        // skip this.
        if (!m_heard.empty()) OnDisable();
        return;
    }
    const double now = engine.Time().UnscaledTime();
    Listen(now);
    Forget(now);
    Show(now);
}

void ClosedCaptions::OnDisable() {
    // Entries are dropped without a closing trace.
    m_heard.clear();
    for (const Ref<CanvasGroup>& line : lines)
        if (CanvasGroup* group = line.Get()) group->SetAlpha(0.0f);
}

void ClosedCaptions::Listen(double now) {
    if (!captionOf) return;
    AudioMixer& mixer = GetObject().GetScene().GetEngine().Subsystems().Get<AudioMixer>();
    m_sounds.clear();
    mixer.Audible(m_sounds);
    const AudioListener* listener = mixer.ActiveListener();
    // Entries not matched below stay false and start to fade, keeping their last loudness and
    // direction.
    for (Heard& heard : m_heard)
        heard.heardNow = false;
    for (const AudibleSound& sound : m_sounds) {
        // A caption carried by the sound itself wins over the clip's, and the clip is not looked
        // at then.
        const char* caption = sound.caption.empty() ? captionOf(sound.clip->Name()) : sound.caption.c_str();
        if (!caption || sound.loudness < kAudible) continue;
        auto it = std::find_if(m_heard.begin(), m_heard.end(),
                               [caption](const Heard& h) { return h.text == caption; });
        if (it == m_heard.end()) it = m_heard.insert(m_heard.end(), Heard{caption});
        // Within a frame the louder sound sets the entry: at 0.3 and then 0.5, the second replaces
        // loudness and direction; in the reverse order it is skipped. The first match of a frame
        // overwrites even a louder value from the frame before.
        if (it->heardNow && it->loudness >= sound.loudness) continue;
        it->heardNow = true;
        it->loudness = Mathf::Clamp01(sound.loudness);
        it->direction = DirectionOf(sound, listener);
        it->lastHeard = now;
    }
}

void ClosedCaptions::Forget(double now) {
    std::erase_if(m_heard, [this, now](Heard& heard) {
        if (now - heard.lastHeard <= kLinger) return false;
        // A caption that never reached a line was never traced, so it gets no closing trace
        // either.
        if (heard.traced) Trace(heard, true);
        return true;
    });
}

float ClosedCaptions::Fade(const Heard& heard, double now) {
    // Full while sounding, then falling to 0 over kLinger. At loudness 0.25 the opacity is 0.6 +
    // 0.4 * 0.5 = 0.8, and half a second after the sound stops it is 0.4.
    const float linger = heard.heardNow ? 1.0f : 1.0f - static_cast<float>(now - heard.lastHeard) / kLinger;
    return Mathf::Clamp01(linger) *
           (kFaintest + (1.0f - kFaintest) * Mathf::Clamp01(heard.loudness / kFullLoudness));
}

void ClosedCaptions::Show(double now) {
    // Loudest first; ties keep the order they were first heard in.
    std::stable_sort(m_heard.begin(), m_heard.end(),
                     [](const Heard& a, const Heard& b) { return a.loudness > b.loudness; });
    const size_t shown = std::min({m_heard.size(), lines.size(), size_t(kLines)});
    // Goes through all the lines, not just the used ones, so that text left from earlier frames is
    // hidden.
    for (size_t slot = 0; slot < lines.size(); ++slot) {
        CanvasGroup* group = lines[slot].Get();
        if (!group) continue;
        // The loudest sits on top: with n shown, slot n - 1 (counted up from the band) holds caption 0.
        if (slot >= shown) {
            group->SetAlpha(0.0f);
            continue;
        }
        Heard& heard = m_heard[shown - 1 - slot];
        group->SetAlpha(Fade(heard, now));
        if (Text* label = LabelOf(*group)) label->SetText(Marked(heard.text, heard.direction));
        Trace(heard, false);
    }
}

void ClosedCaptions::Trace(Heard& heard, bool gone) {
    if (!gone && heard.traced) {
        // Gaining or losing a place counts as a turn. That test comes first, so both directions
        // are known to hold values when they are dereferenced. Plain subtraction would not do, as
        // angles jump from 180 to -180 behind the listener.
        const bool turned = heard.direction.has_value() != heard.tracedDirection.has_value() ||
                            (heard.direction && std::fabs(Mathf::DeltaAngle(*heard.tracedDirection,
                                                                            *heard.direction)) >= kTraceTurn);
        // Compares with the last traced value, not the last frame's, so slow drift adds up: after
        // a trace at 0.50, 0.55 is silent and 0.61 is traced.
        if (!turned && std::fabs(heard.loudness - heard.tracedLoudness) < kTraceStep) return;
    }
    heard.traced = true;
    heard.tracedLoudness = heard.loudness;
    heard.tracedDirection = heard.direction;
    std::vector<TraceField> fields = {{"text", heard.text}};
    if (heard.direction) fields.emplace_back("direction", static_cast<int>(std::lround(*heard.direction)));
    fields.emplace_back("loudness", gone ? 0.0 : std::round(heard.loudness * 100.0) / 100.0);
    GetObject().GetScene().GetEngine().Trace().Emit("caption", std::move(fields));
}
