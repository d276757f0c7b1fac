#pragma once

#include "content/SoundRecipes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;
class AudioClipSources;
class Engine;
class SoundLibrary;

/// Every clip the game plays, one row each in ClipTable.cpp: its name, the recipe that renders it,
/// the AudioClipSources field it fills (if any), whether it loops and which scenes' registries hold
/// that field. Adding a sound is adding its row (a new kind of sound also needs its SoundRecipes function;
/// a new registry field, its member in AudioClipSources).
class ClipTable {
public:
    /// The scenes that play a row's clip: their AudioClipSources hold its field, or they ask for it by name.
    enum class Registry { None, MainMenu, GamePlay, Both };
    using Field = std::shared_ptr<AudioClip> AudioClipSources::*;

    struct Row {
        const char* name;
        uint32_t seed;
        /// The take of the recipe's family.
        int variant;
        SoundRecipes::Render render;
        /// The registry field named after the clip; nullptr for clips played by name only.
        Field field;
        /// Renders as a seamless loop.
        bool loops;
        Registry registry;
        /// What a closed caption says while the clip sounds ("[whispering]"); nullptr for sounds nobody
        /// needs captioned (the player's own steps, clicks, ambience).
        const char* caption = nullptr;
    };

    /// Every row, in a fixed order; names and fields are unique.
    static std::span<const Row> Rows();
    /// The caption of the clip named `clipName`, or nullptr (no caption, or no such clip).
    static const char* CaptionOf(std::string_view clipName);
    /// Every row's recipe, in table order.
    static const std::vector<SoundRecipes::Recipe>& Recipes();
    /// The engine's library of the table's clips, kept in its AssetStore.
    static SoundLibrary& Library(Engine& engine);
    /// Names of the fields that the registry of `scene` (MainMenu or GamePlay) holds in story level
    /// `level`, in table order: a level's registry leaves out the ambience of the other time of day.
    static std::vector<std::string> FieldsIn(Registry scene, int level = 0);
    /// Every clip `scene` plays in `level`, by field or by name, in table order (longest first).
    static std::vector<std::string> ClipsIn(Registry scene, int level = 0);
    /// Has the engine's library render ClipsIn(scene, level) on its workers.
    static void Prepare(Engine& engine, Registry scene, int level = 0);

    /// Fills the fields named in `names` from `library` (rendering those clips on first use). Unknown
    /// names log a warning and are skipped.
    static void Fill(AudioClipSources& clips, SoundLibrary& library, const std::vector<std::string>& names);
};
