/*
 * Holds the comfort settings as one array of floats, with a table giving each value its name,
 * default and range. Load and Set both keep every entry finite and in range, which the getters
 * rely on when they turn a float into an index or an enumerator. Changing a value only changes the
 * array; Apply has to run afterwards for the renderer and mixer to follow.
 */
#include "core/PlayerSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
struct Row {
    const char* name;
    float defaults;
    float min;
    float max;
};
// In Value order.
constexpr std::array<Row, PlayerSettings::kValueCount> kRows = {{
    {"FieldOfView", 60.0f, 50.0f, 100.0f},
    {"InvertY", 0.0f, 0.0f, 1.0f},
    {"MasterVolume", 1.0f, 0.0f, 1.0f},
    {"MusicVolume", 0.8f, 0.0f, 1.0f},
    {"EffectsVolume", 1.0f, 0.0f, 1.0f},
    {"SubtitleSize", 1.0f, 0.0f, 2.0f},
    {"SubtitleOpacity", 0.45f, 0.0f, 1.0f},
    {"HeadBob", 1.0f, 0.0f, 1.0f},
    {"CameraShake", 1.0f, 0.0f, 1.0f},
    {"PadLookSpeed", 1.0f, 0.25f, 4.0f},
    {"Brightness", 1.0f, 0.5f, 2.0f},
    {"VSync", 1.0f, 0.0f, 1.0f},
    {"FrameCap", 0.0f, 0.0f, 240.0f},
    {"RenderScale", 1.0f, 0.5f, 1.0f},
    {"TouchControls", 0.0f, 0.0f, 2.0f},
    {"Captions", 0.0f, 0.0f, 1.0f},
    // Run is held and zoom toggles unless the player chooses otherwise.
    {"RunMode", 0.0f, 0.0f, 1.0f},
    {"ZoomMode", 1.0f, 0.0f, 1.0f},
    {"Vignette", 1.0f, 0.0f, 1.0f},
    {"FilmGrain", 1.0f, 0.0f, 1.0f},
    // Head responses suit headphones; speakers sound better panned.
    {"Hrtf", 1.0f, 0.0f, 1.0f},
    {"Rumble", 1.0f, 0.0f, 1.0f},
}};
// A forgotten row leaves the last one without its name and fails here. The order of the rows
// before it is not checked, so a new value needs its row at the enumerator's position.
static_assert(std::string_view(kRows.back().name) == "Rumble", "rows follow Value");

const Row& RowOf(PlayerSettings::Value value) { return kRows[static_cast<size_t>(value)]; }

// The number in `text` when the whole text is one finite number.
bool ReadNumber(const std::string& text, float& out) {
    // Without this, empty text would pass as 0: strtof converts nothing and leaves `end` at the
    // start, which is also the end of the text.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older error would
    // be mistaken for its own.
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    // "1e50" fails on errno, "0.5x" because `end` stops at the x, and "nan" because it parses but
    // is not finite.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}
} // namespace

PlayerSettings::PlayerSettings() {
    for (int i = 0; i < kValueCount; ++i) m_values[i] = kRows[i].defaults;
}

PlayerSettings& PlayerSettings::Of(Engine& engine) { return engine.Assets().Get<PlayerSettings>(); }

void PlayerSettings::Set(Value value, float v) {
    const Row& row = RowOf(value);
    // NaN would pass through std::clamp unchanged, so anything not finite takes the default. A
    // FieldOfView of 120 becomes 100, but infinity becomes 60.
    m_values[static_cast<size_t>(value)] = std::isfinite(v) ? std::clamp(v, row.min, row.max) : row.defaults;
}

int PlayerSettings::SubtitleFont() const {
    // The range 0 to 2 of SubtitleSize keeps the rounded index inside the three fonts: 1.4 rounds
    // to 1 and gives 42.
    return kSubtitleFonts[static_cast<size_t>(std::lround(Get(Value::SubtitleSize)))];
}

std::string PlayerSettings::StoreKey(Value value) { return std::string("Settings.") + RowOf(value).name; }
float PlayerSettings::Default(Value value) { return RowOf(value).defaults; }
float PlayerSettings::Min(Value value) { return RowOf(value).min; }
float PlayerSettings::Max(Value value) { return RowOf(value).max; }

void PlayerSettings::Load(const SettingsStore& store) {
    for (int i = 0; i < kValueCount; ++i) {
        const Value value = static_cast<Value>(i);
        // Reset first, so a repeated Load drops the earlier value when the key is gone or
        // unreadable.
        m_values[i] = kRows[i].defaults;
        const std::string key = StoreKey(value);
        if (!store.HasKey(key)) continue;
        const std::string text = store.GetString(key);
        float v = 0.0f;
        // Unlike Set, this refuses a value outside the range instead of clamping it: a stored
        // FieldOfView of 120 gives 60, not 100.
        if (ReadNumber(text, v) && v >= kRows[i].min && v <= kRows[i].max) {
            m_values[i] = v;
        } else {
            Log::Warning("Settings: " + key + " = \"" + text + "\" is no value between " +
                         std::to_string(kRows[i].min) + " and " + std::to_string(kRows[i].max) +
                         "; using " + std::to_string(kRows[i].defaults));
        }
    }
}

void PlayerSettings::Save(SettingsStore& store) const {
    for (int i = 0; i < kValueCount; ++i) store.SetFloat(StoreKey(static_cast<Value>(i)), m_values[i]);
}

// Pushes only the values that the renderer and mixer keep themselves; others are read when needed,
// as PadRumble does with Rumble.
void PlayerSettings::Apply(Engine& engine) const {
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    renderer.PostEffects().exposure = Get(Value::Brightness);
    renderer.SetPlayerRenderScale(Get(Value::RenderScale));
    renderer.PostEffects().showVignette = On(Value::Vignette);
    renderer.PostEffects().showGrain = On(Value::FilmGrain);
    AudioMixer& mixer = engine.Subsystems().Get<AudioMixer>();
    mixer.SetMasterVolume(Get(Value::MasterVolume));
    mixer.SetGroupVolume(AudioGroup::Music, Get(Value::MusicVolume));
    mixer.SetGroupVolume(AudioGroup::Effects, Get(Value::EffectsVolume));
    mixer.SetHrtfEnabled(On(Value::Hrtf));
}
