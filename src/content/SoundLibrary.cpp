#include "content/SoundLibrary.h"

#include "content/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/log/Log.h"
#include "platform/math/RandomStream.h"

#include <chrono>
#include <thread>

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

SoundLibrary::Rendered SoundLibrary::Render(const std::string& name) {
    // Pure computation on the recipe's own random stream: safe on a worker thread (it logs nothing).
    const SoundRecipes::Recipe* recipe = FindRecipe(name);
    RandomStream random(recipe->seed);
    SynthBuffer buffer = recipe->render(random, recipe->variant);
    buffer.Normalize(kPeak);
    int channels = buffer.Channels();
    return {channels, buffer.TakeSamples()};
}

std::shared_ptr<AudioClip> SoundLibrary::Get(const std::string& name) {
    if (auto it = m_cache.find(name); it != m_cache.end()) return it->second;
    if (!FindRecipe(name)) {
        Log::Warning("Sound: no clip named '" + name + "'");
        return nullptr;
    }
    Rendered rendered;
    auto pending = m_pending.find(name);
    // A clip the worker has not reached yet is rendered here rather than waited for.
    if (pending != m_pending.end() && pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        rendered = pending->second.get();
    } else {
        rendered = Render(name);
    }
    if (pending != m_pending.end()) m_pending.erase(pending);
    auto clip = AudioClip::Create(name, rendered.channels, std::move(rendered.samples));
    m_cache.emplace(name, clip);
    return clip;
}

void SoundLibrary::PrepareInBackground(const std::vector<std::string>& names) {
    std::vector<std::string> todo;
    for (const auto& name : names)
        if (FindRecipe(name) && !m_cache.count(name) && !m_pending.count(name)) todo.push_back(name);
    if (todo.empty()) return;
    // One worker renders the list in order; each clip's promise is kept as its own future.
    auto promises = std::make_shared<std::vector<std::promise<Rendered>>>(todo.size());
    for (size_t i = 0; i < todo.size(); ++i) m_pending.emplace(todo[i], (*promises)[i].get_future().share());
    m_workers.emplace_back([todo, promises] {
        for (size_t i = 0; i < todo.size(); ++i) (*promises)[i].set_value(Render(todo[i]));
    });
}

SoundLibrary::~SoundLibrary() {
    for (std::thread& worker : m_workers) worker.join();
}

void SoundLibrary::Preload() {
    for (const auto& name : Names())
        Get(name);
}

bool SoundLibrary::WriteWav(const std::string& name, const std::string& path) {
    auto clip = Get(name);
    return clip && WavWriter::Write(*clip, path);
}
