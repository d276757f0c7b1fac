/*
 * Keeps the game's clips in one constant table and answers each query by scanning its rows in
 * order. Compile-time checks hold the table to unique names and fields and tie its field rows to
 * the size of AudioClipSources. Recipes turns the rows into the list from which the engine's
 * SoundLibrary is built. NamesIn picks the rows that a scene and level need: with the name-only
 * clips they go to Prepare, which has the library render them ahead of use, and without them they
 * suit Fill, which stores the library's clips in a registry's fields.
 */
#include "level/ClipTable.h"

#include "audio/AudioClipSources.h"
#include "content/SoundLibrary.h"
#include "level/LevelTable.h"
#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

#include <iterator>
#include <string_view>

namespace {
using C = AudioClipSources;
using R = ClipTable::Registry;
using S = SoundRecipes;
// Names for the loops column, so a row can be read without counting its values. For example,
// WindGust_2 is take 1 of the WindGust recipe, plays once and has a null field, so it is reached
// by name only; it gives no caption, which leaves the default nullptr.
constexpr bool kLoop = true, kOnce = false;

// name, seed, take, recipe, registry field, loops, scenes playing the clip (by field or by name), caption
constexpr ClipTable::Row kRows[] = {
    // Music.
    {"MainMenu_1", 1101, 0, S::MenuMusic, &C::MainMenu_1, kLoop, R::MainMenu},
    {"MainMenu_2", 1102, 1, S::MenuMusic, &C::MainMenu_2, kLoop, R::MainMenu},
    // Ambience.
    {"WindAmbience", 1201, 0, S::WindAmbience, &C::WindAmbience, kLoop, R::GamePlay},
    {"NightAmbience", 1202, 0, S::NightAmbience, &C::NightAmbience, kLoop, R::GamePlay},
    {"BoneFire", 1203, 0, S::FireCrackle, &C::BoneFire, kLoop, R::GamePlay, "[fire crackling]"},
    {"WindGust_1", 1211, 0, S::WindGust, nullptr, kOnce, R::GamePlay},
    {"WindGust_2", 1212, 1, S::WindGust, nullptr, kOnce, R::GamePlay},
    {"WindGust_3", 1213, 2, S::WindGust, nullptr, kOnce, R::GamePlay},
    {"DistantCall_1", 1221, 0, S::DistantCall, nullptr, kOnce, R::GamePlay, "[a call far off]"},
    {"DistantCall_2", 1222, 1, S::DistantCall, nullptr, kOnce, R::GamePlay, "[a call far off]"},
    {"DistantCall_3", 1223, 2, S::DistantCall, nullptr, kOnce, R::GamePlay, "[a call far off]"},
    // Story objects.
    {"Whistle", 1301, 0, S::Whistle, &C::Whistle, kOnce, R::GamePlay, "[a whistle]"},
    {"RadioNotWorking", 1302, 0, S::RadioStatic, &C::RadioNotWorking, kLoop, R::GamePlay, "[radio static]"},
    {"RadioWorking", 1303, 0, S::RadioVoice, &C::RadioWorking, kOnce, R::GamePlay, "[a voice on the radio]"},
    {"DrinkWater", 1304, 0, S::DrinkWater, &C::DrinkWater, kOnce, R::GamePlay},
    // Rifle.
    {"RifleShot", 1401, 0, S::RifleShot, nullptr, kOnce, R::GamePlay},
    {"RifleReload", 1402, 0, S::RifleReload, nullptr, kOnce, R::GamePlay},
    {"RifleEmpty", 1403, 0, S::RifleEmpty, nullptr, kOnce, R::GamePlay},
    // Player.
    {"Footstep_Sand_1", 1501, 0, S::FootstepSand, nullptr, kOnce, R::GamePlay},
    {"Footstep_Sand_2", 1502, 1, S::FootstepSand, nullptr, kOnce, R::GamePlay},
    {"Footstep_Sand_3", 1503, 2, S::FootstepSand, nullptr, kOnce, R::GamePlay},
    {"Footstep_Sand_4", 1504, 3, S::FootstepSand, nullptr, kOnce, R::GamePlay},
    {"Footstep_Stone_1", 1511, 0, S::FootstepStone, nullptr, kOnce, R::GamePlay},
    {"Footstep_Stone_2", 1512, 1, S::FootstepStone, nullptr, kOnce, R::GamePlay},
    {"Footstep_Stone_3", 1513, 2, S::FootstepStone, nullptr, kOnce, R::GamePlay},
    {"Footstep_Stone_4", 1514, 3, S::FootstepStone, nullptr, kOnce, R::GamePlay},
    {"Footstep_Wood_1", 1521, 0, S::FootstepWood, nullptr, kOnce, R::GamePlay},
    {"Footstep_Wood_2", 1522, 1, S::FootstepWood, nullptr, kOnce, R::GamePlay},
    {"Footstep_Wood_3", 1523, 2, S::FootstepWood, nullptr, kOnce, R::GamePlay},
    {"Footstep_Wood_4", 1524, 3, S::FootstepWood, nullptr, kOnce, R::GamePlay},
    {"Jump", 1531, 0, S::Jump, nullptr, kOnce, R::GamePlay},
    {"Land", 1532, 0, S::Land, nullptr, kOnce, R::GamePlay},
    {"PlayerPant", 1533, 0, S::PlayerPant, nullptr, kOnce, R::GamePlay},
    // Humanoid enemy: its chase music, then its screams and steps.
    {"EnemyChase", 1103, 0, S::ChaseMusic, nullptr, kLoop, R::GamePlay, "[tense music]"},
    {"EnemyScream_1", 1601, 0, S::EnemyScream, nullptr, kOnce, R::GamePlay, "[a scream]"},
    {"EnemyScream_2", 1602, 1, S::EnemyScream, nullptr, kOnce, R::GamePlay, "[a scream]"},
    {"EnemyScream_3", 1603, 2, S::EnemyScream, nullptr, kOnce, R::GamePlay, "[a scream]"},
    {"EnemyStep_1", 1611, 0, S::EnemyStep, nullptr, kOnce, R::GamePlay, "[footsteps, running]"},
    {"EnemyStep_2", 1612, 1, S::EnemyStep, nullptr, kOnce, R::GamePlay, "[footsteps, running]"},
    {"EnemyStep_3", 1613, 2, S::EnemyStep, nullptr, kOnce, R::GamePlay, "[footsteps, running]"},
    {"EnemyStep_4", 1614, 3, S::EnemyStep, nullptr, kOnce, R::GamePlay, "[footsteps, running]"},
    // The lamp creature.
    {"WickmawAwake", 1701, 0, S::CreatureRoar, &C::WickmawAwake, kOnce, R::GamePlay, "[a roar in the distance]"},
    {"WickmawGrowl", 1702, 0, S::CreatureGrowl, nullptr, kOnce, R::GamePlay, "[a growl]"},
    {"WickmawScream", 1703, 0, S::CreatureScream, nullptr, kOnce, R::GamePlay, "[a shriek]"},
    {"WickmawWalk", 1704, 0, S::CreatureWalk, nullptr, kLoop, R::GamePlay, "[heavy footsteps]"},
    {"WickmawStep_1", 1711, 0, S::CreatureStep, nullptr, kOnce, R::GamePlay, "[heavy footsteps]"},
    {"WickmawStep_2", 1712, 1, S::CreatureStep, nullptr, kOnce, R::GamePlay, "[heavy footsteps]"},
    {"WickmawStep_3", 1713, 2, S::CreatureStep, nullptr, kOnce, R::GamePlay, "[heavy footsteps]"},
    {"WickmawStep_4", 1714, 3, S::CreatureStep, nullptr, kOnce, R::GamePlay, "[heavy footsteps]"},
    {"WickmawShot", 1705, 0, S::LampShot, &C::WickmawShot, kOnce, R::GamePlay, "[glass breaking]"},
    {"LampHum", 1706, 0, S::LampHum, nullptr, kLoop, R::GamePlay, "[a lamp hums]"},
    // Birds.
    {"BirdChirp_1", 1801, 0, S::BirdChirp, nullptr, kOnce, R::GamePlay, "[birds calling]"},
    {"BirdChirp_2", 1802, 1, S::BirdChirp, nullptr, kOnce, R::GamePlay, "[birds calling]"},
    {"BirdFlying", 1803, 0, S::BirdFlying, &C::BirdFlying, kLoop, R::GamePlay, "[wings]"},
    // Scares.
    {"Whisper", 1901, 0, S::Whisper, &C::Whisper, kLoop, R::GamePlay, "[whispering]"},
    {"WhisperStop", 1902, 0, S::WhisperStop, &C::WhisperStop, kOnce, R::GamePlay, "[the whispering breaks off]"},
    {"DecorShowUp", 1921, 0, S::DecorShowUp, &C::DecorShowUp, kOnce, R::GamePlay, "[a heavy thud]"},
    {"DecorFlee", 1922, 0, S::DecorFlee, &C::DecorFlee, kOnce, R::GamePlay, "[something scurries away]"},
    {"DecorSwing", 1923, 0, S::DecorSwing, &C::DecorSwing, kLoop, R::GamePlay, "[creaking]"},
    // Interface and level flow.
    {"UIClick", 2001, 0, S::UIClick, &C::UIClick, kOnce, R::Both},
    {"LevelComplete", 2002, 0, S::LevelComplete, &C::LevelComplete, kOnce, R::GamePlay},
};

// Counts the rows that fill a registry field; name-only rows have no member in AudioClipSources
// and must stay out of the size check below.
constexpr size_t CountFields() {
    size_t count = 0;
    for (const ClipTable::Row& row : kRows)
        if (row.field) ++count;
    return count;
}

// Compares each pair of rows once. The names go through string_view because == on two char
// pointers would compare addresses, not text. Null fields are exempt, since many rows share them.
constexpr bool NamesAndFieldsAreUnique() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        for (size_t j = i + 1; j < std::size(kRows); ++j)
            if (std::string_view(kRows[i].name) == kRows[j].name ||
                (kRows[i].field && kRows[i].field == kRows[j].field))
                return false;
    return true;
}

// A row with a field but Registry::None would still satisfy the size check, yet FieldsIn would not
// return it for MainMenu or GamePlay, so a registry filled from that list would keep the field
// empty.
constexpr bool FieldsHaveARegistry() {
    for (const ClipTable::Row& row : kRows)
        if (row.field && row.registry == R::None) return false;
    return true;
}

// Fill and CaptionOf look rows up by name and rely on there being at most one match.
static_assert(NamesAndFieldsAreUnique(), "every clip has its own name and field");
static_assert(FieldsHaveARegistry(), "a row with a field names the scenes holding it");
// AudioClipSources is a Behaviour plus its clip fields: the sizes agree only when each field has its row.
static_assert(sizeof(AudioClipSources) == sizeof(Behaviour) + CountFields() * sizeof(AudioClipSources::Clip),
              "every AudioClipSources field has a row in the clip table");

// Both matches whichever scene is asked for, so UIClick is listed for MainMenu as well as for
// GamePlay.
bool Holds(R registry, R scene) {
    return registry == scene || registry == R::Both;
}

// Ambience of another time of day than the level's is never played in it.
bool IsOtherLevelsAmbience(const ClipTable::Row& row, int level) {
    // The level's own ambience has to be let through before the loop, because the loop visits this
    // level too and would report its clip as another's.
    if (!row.field || row.field == LevelTable::Of(level).ambience.clip) return false;
    // Story levels count from 1 to kLevels. A field that is no level's ambience, such as a story
    // object's sound, falls through and is kept.
    for (int other = 1; other <= LevelTable::kLevels; ++other)
        if (row.field == LevelTable::Of(other).ambience.clip) return true;
    return false;
}

// Gusts and far calls belong to one time of day; levels of the other never play them.
bool IsOtherTimeOfDaysPlacedSound(const ClipTable::Row& row, int level) {
    // These rows have no field, so they are recognised by their recipe; a further take added with
    // the same recipe is filtered without a change here.
    if (row.render == S::WindGust) return !LevelTable::Of(level).Gusts();
    if (row.render == S::DistantCall) return !LevelTable::Of(level).Calls();
    return false;
}

// Collects names in table order; a row must pass every condition to be kept. For GamePlay, "Jump"
// has a null field, so it is listed when fieldsOnly is false and left out when it is true. For a
// level whose Gusts() is false, WindGust_1 to WindGust_3 are left out either way.
std::vector<std::string> NamesIn(R scene, int level, bool fieldsOnly) {
    std::vector<std::string> names;
    for (const ClipTable::Row& row : kRows)
        if (Holds(row.registry, scene) && (row.field || !fieldsOnly) && !IsOtherLevelsAmbience(row, level) &&
            !IsOtherTimeOfDaysPlacedSound(row, level))
            names.emplace_back(row.name);
    return names;
}

// The engine's library, keyed in the AssetStore by this type of its own.
struct GameSounds {
    SoundLibrary library{ClipTable::Recipes()};
};
} // namespace

// Compares by text and returns the row's own literal, which stays valid for the whole run. Callers
// must expect nullptr, which does not tell an uncaptioned clip from an unknown name.
const char* ClipTable::CaptionOf(std::string_view clipName) {
    for (const Row& row : kRows)
        if (clipName == row.name) return row.caption;
    return nullptr;
}

std::span<const ClipTable::Row> ClipTable::Rows() {
    return kRows;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// initialisation of a local static is also thread-safe. The order of the recipes is that of the
// rows.
const std::vector<SoundRecipes::Recipe>& ClipTable::Recipes() {
    static const std::vector<SoundRecipes::Recipe> recipes = [] {
        std::vector<SoundRecipes::Recipe> out;
        for (const Row& row : kRows)
            out.push_back({row.name, row.seed, row.variant, row.render});
        return out;
    }();
    return recipes;
}

// The library belongs to the engine's AssetStore, so callers must not keep the reference beyond
// the engine's life.
SoundLibrary& ClipTable::Library(Engine& engine) {
    return engine.Assets().Get<GameSounds>().library;
}

std::vector<std::string> ClipTable::FieldsIn(Registry scene, int level) {
    return NamesIn(scene, level, true);
}

std::vector<std::string> ClipTable::ClipsIn(Registry scene, int level) {
    return NamesIn(scene, level, false);
}

// Uses ClipsIn, not FieldsIn, so that clips played by name, such as footsteps and rifle sounds,
// are rendered ahead as well.
void ClipTable::Prepare(Engine& engine, Registry scene, int level) {
    Library(engine).PrepareInBackground(ClipsIn(scene, level));
}

// Writes only the fields named in the list; the registry's other fields keep what they had. An
// empty list changes nothing.
void ClipTable::Fill(AudioClipSources& clips, SoundLibrary& library, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const Row* found = nullptr;
        // A name counts only if its row has a field: "RifleShot" is in the table but is played by
        // name, so here it gets the same warning as an unknown name.
        for (const Row& row : kRows)
            if (row.field && name == row.name) found = &row;
        if (found) {
            // The row stores a pointer to member, which picks the matching field of this
            // particular registry object.
            clips.*(found->field) = library.Get(name);
        } else {
            Log::Warning("Audio: the clip registry has no field \"" + name + "\"");
        }
    }
}
