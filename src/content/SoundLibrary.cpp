#include "content/SoundLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/log/Log.h"
#include "platform/math/RandomStream.h"

#include <chrono>
#include <thread>

namespace {
constexpr float kPeak = 0.9f;
} // namespace

SoundLibrary::SoundLibrary(std::vector<SoundRecipes::Recipe> recipes) : m_recipes(std::move(recipes)) {}

const SoundRecipes::Recipe* SoundLibrary::Find(const std::string& name) const {
    for (const auto& r : m_recipes)
        if (name == r.name) return &r;
    return nullptr;
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& r : m_recipes)
        names.emplace_back(r.name);
    return names;
}

bool SoundLibrary::Has(const std::string& name) const {
    return Find(name) != nullptr;
}

SoundLibrary::Rendered SoundLibrary::Render(const SoundRecipes::Recipe& recipe) {
    // Pure computation on the recipe's own random stream: safe on a worker thread (it logs nothing).
    RandomStream random(recipe.seed);
    SynthBuffer buffer = recipe.render(random, recipe.variant);
    buffer.Normalize(kPeak);
    int channels = buffer.Channels();
    return {channels, buffer.TakeSamples()};
}

std::shared_ptr<AudioClip> SoundLibrary::Get(const std::string& name) {
    if (auto it = m_cache.find(name); it != m_cache.end()) return it->second;
    const SoundRecipes::Recipe* recipe = Find(name);
    if (!recipe) {
        Log::Warning("Sound: no clip named '" + name + "'");
        return nullptr;
    }
    Rendered rendered;
    auto pending = m_pending.find(name);
    // A clip the worker has not reached yet is rendered here rather than waited for.
    if (pending != m_pending.end() && pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        rendered = pending->second.get();
    } else {
        rendered = Render(*recipe);
    }
    if (pending != m_pending.end()) m_pending.erase(pending);
    auto clip = AudioClip::Create(name, rendered.channels, std::move(rendered.samples));
    m_cache.emplace(name, clip);
    return clip;
}

void SoundLibrary::PrepareInBackground(const std::vector<std::string>& names) {
    std::vector<SoundRecipes::Recipe> todo;
    for (const auto& name : names)
        if (const SoundRecipes::Recipe* recipe = Find(name);
            recipe && !m_cache.count(name) && !m_pending.count(name))
            todo.push_back(*recipe);
    if (todo.empty()) return;
    // One worker renders the list in order; each clip's promise is kept as its own future.
    auto promises = std::make_shared<std::vector<std::promise<Rendered>>>(todo.size());
    for (size_t i = 0; i < todo.size(); ++i) m_pending.emplace(todo[i].name, (*promises)[i].get_future().share());
    m_workers.emplace_back([todo, promises] {
        for (size_t i = 0; i < todo.size(); ++i) (*promises)[i].set_value(Render(todo[i]));
    });
}

SoundLibrary::~SoundLibrary() {
    for (std::thread& worker : m_workers) worker.join();
}

void SoundLibrary::Preload() {
    for (const auto& r : m_recipes)
        Get(r.name);
}

bool SoundLibrary::WriteWav(const std::string& name, const std::string& path) {
    auto clip = Get(name);
    return clip && WavWriter::Write(*clip, path);
}
