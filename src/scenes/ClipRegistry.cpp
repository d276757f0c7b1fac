/*
 * One table pairs each clip name with a pointer to the matching member of AudioClipSources, and
 * both public functions work from it. FieldNames lists the names, and Fill looks each requested
 * name up and assigns the library's clip through the pointer. A new field needs only a row here to
 * be both listed and fillable.
 */
#include "scenes/ClipRegistry.h"

#include "audio/AudioClipSources.h"
#include "content/SoundLibrary.h"
#include "platform/log/Log.h"

#include <utility>

namespace {
using Field = AudioClipSources::Clip AudioClipSources::*;

// Built on the first call and kept for the rest of the run. Row order is the order FieldNames
// reports, and each string also serves as the library key, so it must match the clip's name there.
const std::vector<std::pair<std::string, Field>>& Fields() {
    static const std::vector<std::pair<std::string, Field>> fields = {
        {"MainMenu_1", &AudioClipSources::MainMenu_1},
        {"MainMenu_2", &AudioClipSources::MainMenu_2},
        {"UIClick", &AudioClipSources::UIClick},
        {"LevelComplete", &AudioClipSources::LevelComplete},
        {"WindAmbience", &AudioClipSources::WindAmbience},
        {"NightAmbience", &AudioClipSources::NightAmbience},
        {"Whistle", &AudioClipSources::Whistle},
        {"Whisper", &AudioClipSources::Whisper},
        {"WhisperStop", &AudioClipSources::WhisperStop},
        {"BirdFlying", &AudioClipSources::BirdFlying},
        {"DrinkWater", &AudioClipSources::DrinkWater},
        {"RadioNotWorking", &AudioClipSources::RadioNotWorking},
        {"RadioWorking", &AudioClipSources::RadioWorking},
        {"BoneFire", &AudioClipSources::BoneFire},
        {"DecorShowUp", &AudioClipSources::DecorShowUp},
        {"DecorFlee", &AudioClipSources::DecorFlee},
        {"DecorSwing", &AudioClipSources::DecorSwing},
        {"WickmawAwake", &AudioClipSources::WickmawAwake},
        {"WickmawShot", &AudioClipSources::WickmawShot},
    };
    return fields;
}
} // namespace

const std::vector<std::string>& ClipRegistry::FieldNames() {
    // The lambda runs once, so later calls return the same vector and callers may keep the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, field] : Fields())
            out.push_back(name);
        return out;
    }();
    return names;
}

void ClipRegistry::Fill(AudioClipSources& clips, SoundLibrary& library,
                        const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        bool found = false;
        for (const auto& [fieldName, field] : Fields())
            if (fieldName == name) {
                // The library is asked only after a row matches, so an unknown name never reaches
                // it; fields not named keep what they held.
                clips.*field = library.Get(name);
                found = true;
                break;
            }
        if (!found) Log::Warning("Audio: the clip registry has no field \"" + name + "\"");
    }
}
