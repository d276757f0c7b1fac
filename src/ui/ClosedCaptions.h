#pragma once

#include "platform/audio/AudibleSound.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CanvasGroup;

/// Closed captions for the sounds that tell the story, while the player's Captions setting is on: each
/// captioned clip that sounds (or one-shot played with a caption of its own, which stands in for its
/// clip's) shows its caption on a line above the subtitle band, marked with the side it comes from (left,
/// right, behind; nothing for ahead or for sounds with no place) and faded with its loudness. Clips
/// sharing a caption show once, at the loudest; at most kLines show, the loudest on top.
/// A caption stays kLinger seconds after its sound stops, fading out, so footsteps read as one line.
///
/// Traces `caption` (text, direction in degrees from the camera's forward, positive to the right, left out
/// for sounds with no place; loudness 0..1) when a caption shows, when it turns by kTraceTurn degrees or
/// its loudness moves by kTraceStep, and with loudness 0 when it goes. Nothing while the setting is off.
class ClosedCaptions : public Behaviour {
public:
    static constexpr int kLines = 3;
    /// Quieter sounds get no caption.
    static constexpr float kAudible = 0.02f;
    /// Seconds (unscaled) a caption stays after its sound.
    static constexpr float kLinger = 1.0f;
    static constexpr float kTraceTurn = 15.0f;
    static constexpr float kTraceStep = 0.1f;

    /// The caption lines, nearest the subtitle band first; each a group faded with its caption whose first
    /// child carries the text. Scene-authored.
    std::vector<Ref<CanvasGroup>> lines;
    /// The caption of a clip by its name, nullptr for none. Scene-authored.
    const char* (*captionOf)(std::string_view clipName) = nullptr;

    /// Where a sound at `direction` degrees (nullopt: no place) is marked: "< [text]", "[text] >", "v [text]
    /// v".
    static std::string Marked(const std::string& caption, std::optional<float> direction);

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Heard {
        std::string text;
        float loudness = 0.0f;
        std::optional<float> direction;
        double lastHeard = 0.0;
        bool heardNow = false;
        bool traced = false;
        float tracedLoudness = 0.0f;
        std::optional<float> tracedDirection;
    };

    void Listen(double now);
    void Forget(double now);
    void Show(double now);
    void Trace(Heard& heard, bool gone);
    static float Fade(const Heard& heard, double now);

    std::vector<AudibleSound> m_sounds;
    std::vector<Heard> m_heard;
};
