#include "content/SoundLibrary.h"

#include "content/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/log/Log.h"
#include "platform/math/RandomStream.h"

namespace {
constexpr float kPeak = 0.9f;

const SoundRecipes::Recipe* FindRecipe(const std::string& name) {
    for (const auto& r : SoundRecipes::All())
        if (name == r.name) return &r;
    return nullptr;
}
} // namespace

const std::vector<std::string>& SoundLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& r : SoundRecipes::All())
            out.emplace_back(r.name);
        return out;
    }();
    return names;
}

bool SoundLibrary::Has(const std::string& name) {
    return FindRecipe(name) != nullptr;
}

std::shared_ptr<AudioClip> SoundLibrary::Get(const std::string& name) {
    if (auto it = m_cache.find(name); it != m_cache.end()) return it->second;
    const SoundRecipes::Recipe* recipe = FindRecipe(name);
    if (!recipe) {
        Log::Warning("Sound: no clip named '" + name + "'");
        return nullptr;
    }
    RandomStream random(recipe->seed);
    SynthBuffer buffer = recipe->render(random, recipe->variant);
    buffer.Normalize(kPeak);
    int channels = buffer.Channels();
    auto clip = AudioClip::Create(name, channels, buffer.TakeSamples());
    m_cache.emplace(name, clip);
    return clip;
}

void SoundLibrary::Preload() {
    for (const auto& name : Names())
        Get(name);
}

bool SoundLibrary::WriteWav(const std::string& name, const std::string& path) {
    auto clip = Get(name);
    return clip && WavWriter::Write(*clip, path);
}
