#pragma once

#include <array>
#include <string>

class Engine;
class SettingsStore;

/// The player's comfort settings beyond GameData: each value in its own settings-store key
/// ("Settings.<Name>"), with a default and a range. Load reads them at start; a stored value that is no
/// number or lies outside its range logs one warning and takes its default, the others keep theirs.
/// Save writes them all (the settings panel saves when it closes). Switches are 0 or 1.
///
/// An engine asset: `PlayerSettings::Of(engine)`.
class PlayerSettings {
public:
    enum class Value {
        FieldOfView,
        InvertY,
        MasterVolume,
        MusicVolume,
        EffectsVolume,
        SubtitleSize,
        SubtitleOpacity,
        HeadBob,
        CameraShake,
        PadLookSpeed,
        Brightness,
        VSync,
        FrameCap,
        RenderScale,
        TouchControls,
        Captions,
        RunMode,
        ZoomMode,
        Vignette,
        FilmGrain,
        Hrtf,
        Rumble,
        Count
    };
    static constexpr int kValueCount = static_cast<int>(Value::Count);
    /// Subtitle sizes (Small, Medium, Large) in pixels at 1080 lines.
    static constexpr std::array<int, 3> kSubtitleFonts = {34, 42, 50};
    /// Frames per second the loop may run at; 0 for no cap.
    static constexpr std::array<int, 5> kFrameCaps = {0, 30, 60, 120, 144};
    /// The on-screen controls: shown once a touch is seen, always, or never.
    enum class TouchMode { Auto, On, Off };

    PlayerSettings();
    static PlayerSettings& Of(Engine& engine);

    float Get(Value value) const { return m_values[static_cast<size_t>(value)]; }
    bool On(Value value) const { return Get(value) >= 0.5f; }
    /// Clamped to the value's range.
    void Set(Value value, float v);
    int SubtitleFont() const;
    TouchMode Touch() const { return static_cast<TouchMode>(static_cast<int>(Get(Value::TouchControls) + 0.5f)); }
    /// RunMode and ZoomMode: 0 holds the action while its control is held, 1 toggles it from one press to
    /// the next.
    bool Toggles(Value value) const { return On(value); }

    static std::string StoreKey(Value value);
    static float Default(Value value);
    static float Min(Value value);
    static float Max(Value value);

    void Load(const SettingsStore& store);
    void Save(SettingsStore& store) const;
    /// Puts the volumes and the choice of head responses or panning on the engine's mixer, the brightness and render scale on its renderer.
    void Apply(Engine& engine) const;

private:
    std::array<float, kValueCount> m_values{};
};
