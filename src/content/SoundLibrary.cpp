/*
 * Turns named recipes into audio clips, on demand or ahead of time on worker threads. A name
 * resolves to an index, and the shared Work holds that clip's state, result and place in the queue
 * under one mutex. PrepareInBackground queues clips and starts the workers; Get collects a
 * finished clip, helps with the queue, or renders the clip itself. The table of finished clips and
 * the started and reported flags lie outside the mutex, so Get and PrepareInBackground are not for
 * concurrent callers. CacheOnDisk has to come before the first request.
 */
#include "content/SoundLibrary.h"

#include "content/SoundCache.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/log/Log.h"
#include "platform/math/RandomStream.h"
#include "platform/services/WorkerThreads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
constexpr float kPeak = 0.9f;
// Clips of a quarter of a megabyte and more (music, ambience, voices, long effects) play from their
// cache file; only the short ones that play often stay in memory.
constexpr size_t kStreamSamples = 64 * 1024;
} // namespace

/// What the library shares with its workers; they keep it alive after the library is gone.
struct SoundLibrary::Work {
    // A clip moves forward only; Get may take it from Idle straight to Rendering. Whoever sets
    // Rendering under the mutex is the one that renders, so no two threads produce the same clip.
    enum class State { Idle, Queued, Rendering, Done };

    Work(std::vector<SoundRecipes::Recipe> list, std::string cacheDirectory)
        : recipes(std::move(list)), cache(std::move(cacheDirectory)), states(recipes.size(), State::Idle),
          results(recipes.size()) {}

    // Reads the clip from the disk cache, or renders it and stores it there. Any thread.
    SoundCache::Pcm Produce(int index) {
        const SoundRecipes::Recipe& recipe = recipes[index];
        SoundCache::Pcm pcm;
        // Tried first so that a long clip is never loaded whole. Null covers short, missing and
        // damaged files alike; Read then tells them apart.
        if ((pcm.stream = cache.OpenStream(recipe, kStreamSamples))) return pcm;
        const SoundCache::Lookup lookup = cache.Read(recipe, pcm);
        if (lookup == SoundCache::Lookup::Hit) return pcm;
        // Seeded from the recipe, so the random numbers do not depend on which thread renders or
        // in what order.
        RandomStream random(recipe.seed);
        SynthBuffer buffer = recipe.render(random, recipe.variant);
        buffer.Normalize(kPeak);
        pcm.channels = buffer.Channels();
        pcm.samples = buffer.TakeSamples();
        // A library gone (the game quitting) stores nothing, so no file is left half-written.
        const bool stored = !Abandoned() && cache.Write(recipe, pcm);
        // The samples are dropped only once the stream is open; otherwise the clip plays from
        // memory.
        if (stored && pcm.samples.size() >= kStreamSamples && (pcm.stream = cache.OpenStream(recipe, kStreamSamples)))
            pcm.samples = {};
        std::lock_guard<std::mutex> lock(mutex);
        damaged += lookup == SoundCache::Lookup::Damaged;
        // Reads the flag directly because the mutex is already held, and Abandoned() would lock it
        // a second time. A write skipped on quitting is not counted as a failure.
        unwritable += cache.Enabled() && !stored && !abandoned;
        return pcm;
    }

    bool Abandoned() {
        std::lock_guard<std::mutex> lock(mutex);
        return abandoned;
    }

    // Renders the clip at the head of the queue; `lock` holds the mutex before and after.
    void RenderNext(std::unique_lock<std::mutex>& lock) {
        // The queue must not be empty; callers check that under the same lock.
        const int index = queue.front();
        queue.pop_front();
        states[index] = State::Rendering;
        // Released while rendering so that other threads can queue and take clips. Anything the
        // caller read under the lock before this call may have changed afterwards.
        lock.unlock();
        SoundCache::Pcm pcm = Produce(index);
        lock.lock();
        results[index] = std::move(pcm);
        states[index] = State::Done;
        // Idle workers and a waiting Get share this condition variable, so waking just one thread
        // could wake the wrong one.
        changed.notify_all();
    }

    // Declared first because the constructor sizes `states` and `results` from it. Being const, it
    // is read without the mutex.
    const std::vector<SoundRecipes::Recipe> recipes;
    // Used without the mutex while rendering, which is why CacheOnDisk refuses to replace it once
    // any clip has left Idle.
    SoundCache cache;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<int> queue;
    std::vector<State> states;
    // Indices in the order of first request, each once, as they are added only on leaving Idle.
    std::vector<int> asked;
    std::vector<SoundCache::Pcm> results;
    int damaged = 0;
    int unwritable = 0;
    bool abandoned = false;
};

SoundLibrary::SoundLibrary(std::vector<SoundRecipes::Recipe> recipes, std::string cacheDirectory)
    : m_work(std::make_shared<Work>(std::move(recipes), std::move(cacheDirectory))) {}

SoundLibrary::~SoundLibrary() {
    // Released at the end of this body, before the m_work member goes, so the mutex still exists
    // then. A worker in the middle of a clip finishes it and then sees the flag.
    std::lock_guard<std::mutex> lock(m_work->mutex);
    m_work->abandoned = true;
    m_work->queue.clear();
    m_work->changed.notify_all();
}

void SoundLibrary::CacheOnDisk(std::string directory) {
    std::lock_guard<std::mutex> lock(m_work->mutex);
    const bool started = std::any_of(m_work->states.begin(), m_work->states.end(),
                                     [](Work::State state) { return state != Work::State::Idle; });
    if (started) {
        Log::Warning("Sound: the disk cache is set after clips were asked for; it is left as it was");
        return;
    }
    m_work->cache = SoundCache(std::move(directory));
}

int SoundLibrary::IndexOf(const std::string& name) const {
    // With duplicate names the first recipe is found and the later ones cannot be reached.
    for (size_t i = 0; i < m_work->recipes.size(); ++i)
        if (name == m_work->recipes[i].name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& r : m_work->recipes)
        names.emplace_back(r.name);
    return names;
}

bool SoundLibrary::Has(const std::string& name) const {
    return IndexOf(name) >= 0;
}

// Takes the pointer by value, so the thread owns a share of the work for as long as it runs.
void SoundLibrary::Serve(std::shared_ptr<Work> work) {
    std::unique_lock<std::mutex> lock(work->mutex);
    while (true) {
        work->changed.wait(lock, [&] { return work->abandoned || !work->queue.empty(); });
        if (work->abandoned) return;
        work->RenderNext(lock);
    }
}

void SoundLibrary::StartWorkers() {
    if (m_workersStarted) return;
    m_workersStarted = true;
    // One per core the process may use: each holds the clip it renders in memory.
    const int count = static_cast<int>(WorkerThreads::Count());
    // Detached, so quitting never waits for a clip in progress; each holds the shared work.
    for (int i = 0; i < count; ++i)
        std::thread(Serve, m_work).detach();
}

std::shared_ptr<AudioClip> SoundLibrary::Get(const std::string& name) {
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Sound: no clip named '" + name + "'");
        return nullptr;
    }
    Work& work = *m_work;
    SoundCache::Pcm pcm;
    {
        std::unique_lock<std::mutex> lock(work.mutex);
        // While a worker renders it, this thread takes on the clips queued next.
        while (work.states[index] == Work::State::Rendering && !work.queue.empty())
            work.RenderNext(lock);
        // Checked again because the loop also ends when the queue runs dry. From there only the
        // rendering thread can finish the clip.
        if (work.states[index] == Work::State::Rendering)
            work.changed.wait(lock, [&] { return work.states[index] == Work::State::Done; });
        if (work.states[index] == Work::State::Done) {
            // Moved out, so the result can be taken once; later calls are answered from m_clips.
            pcm = std::move(work.results[index]);
        } else {
            // Not started by a worker: rendered here, once.
            if (work.states[index] == Work::State::Idle) work.asked.push_back(index);
            // A clip still queued must leave the queue, or a worker would render it again: with 4,
            // 7, 2 queued, asking for 7 leaves 4, 2.
            work.queue.erase(std::remove(work.queue.begin(), work.queue.end(), index), work.queue.end());
            work.states[index] = Work::State::Rendering;
            lock.unlock();
            pcm = work.Produce(index);
            lock.lock();
        }
        work.states[index] = Work::State::Done;
    }
    // Called after the lock's scope has closed, since it takes the same mutex.
    ReportCache();
    auto clip = pcm.stream ? std::make_shared<AudioClip>(name, std::move(pcm.stream))
                           : AudioClip::Create(name, pcm.channels, std::move(pcm.samples));
    m_clips.emplace(name, clip);
    return clip;
}

void SoundLibrary::PrepareInBackground(const std::vector<std::string>& names) {
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_work->mutex);
        for (const std::string& name : names) {
            const int index = IndexOf(name);
            // Unknown names are skipped silently. A name listed twice is queued once, because the
            // second time its state is already Queued.
            if (index < 0 || m_work->states[index] != Work::State::Idle) continue;
            m_work->states[index] = Work::State::Queued;
            m_work->asked.push_back(index);
            m_work->queue.push_back(index);
            queued = true;
        }
        if (queued) m_work->changed.notify_all();
    }
    // Threads started after the notification still find the clips, as Serve tests the queue before
    // it sleeps.
    if (queued) StartWorkers();
}

bool SoundLibrary::Prepared() const {
    std::lock_guard<std::mutex> lock(m_work->mutex);
    // An empty queue is not enough, because RenderNext removes a clip before rendering it. Also
    // true when nothing was ever queued.
    return m_work->queue.empty() && std::none_of(m_work->states.begin(), m_work->states.end(), [](Work::State state) {
               return state == Work::State::Rendering;
           });
}

// Moves the queue on by one clip on the calling thread, blocking until it is rendered; an empty
// queue makes it a no-op.
void SoundLibrary::RenderNextHere() {
    std::unique_lock<std::mutex> lock(m_work->mutex);
    if (!m_work->queue.empty()) m_work->RenderNext(lock);
}

std::vector<std::string> SoundLibrary::AskedFor() const {
    std::lock_guard<std::mutex> lock(m_work->mutex);
    std::vector<std::string> names;
    for (int index : m_work->asked)
        names.emplace_back(m_work->recipes[index].name);
    return names;
}

void SoundLibrary::ReportCache() {
    // At most one report per library: after the first, later cache failures are counted but not
    // logged.
    if (m_reportedDamage) return;
    int damaged = 0, unwritable = 0;
    {
        // The counts are copied under the lock and logged after it, so logging does not hold up
        // the workers.
        std::lock_guard<std::mutex> lock(m_work->mutex);
        damaged = m_work->damaged;
        unwritable = m_work->unwritable;
    }
    if (damaged == 0 && unwritable == 0) return;
    m_reportedDamage = true;
    if (damaged > 0) Log::Warning("Sound: a cached clip was damaged or foreign; it was rendered again");
    if (unwritable > 0) Log::Warning("Sound: clips could not be cached on disk; they are rendered each start");
}

// Returns only when each recipe has been through Get, so clips no worker has taken are read or
// rendered on this thread.
void SoundLibrary::Preload() {
    for (const auto& r : m_work->recipes)
        Get(r.name);
}

bool SoundLibrary::WriteWav(const std::string& name, const std::string& path) {
    auto clip = Get(name);
    return clip && WavWriter::Write(*clip, path);
}
