/*
 * Keeps one voice for each sounding clip, rebuilds the list from the audio sources every frame on
 * the main thread, and mixes it to stereo on the audio thread. A sync runs in a fixed order:
 * positions and endings go back into the sources, a new list is built from them without the lock,
 * then a short locked merge carries over what the audio thread reached and swaps the lists. Both
 * lists stay sorted by voice id, which the lookup and the merge rely on. With no device open or
 * opening, the frame's unscaled time moves the voices instead.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/ClipFrameReader.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
// Ids only rise and start at 1, so 0 can mark a source that has no voice.
uint64_t g_nextVoiceId = 1;

// Above the knee the excess is squeezed by tanh into the remaining 0.2, so the result stays within
// 1 and meets the straight part without a step. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about
// 0.95.
float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= AudioMixer::kSoftClipKnee) return x;
    constexpr float kRange = 1.0f - AudioMixer::kSoftClipKnee;
    float y = AudioMixer::kSoftClipKnee + kRange * std::tanh((a - AudioMixer::kSoftClipKnee) / kRange);
    return x < 0.0f ? -y : y;
}

// Linear falls evenly to silence: with a range of 1 to 11, distance 6 gives 0.5. The other
// roll-off divides the minimum by the distance, so minimum 1 at distance 4 gives 0.25, and it
// stops falling at the maximum distance rather than reaching 0.
float Attenuation(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (rolloff == AudioRolloff::Linear) {
        if (maxDistance <= minDistance) return 0.0f;
        return Mathf::Clamp01(1.0f - (distance - minDistance) / (maxDistance - minDistance));
    }
    if (minDistance <= 0.0f) return 0.0f;
    return minDistance / std::min(distance, maxDistance);
}

template <class T> void DropExpired(std::vector<Ref<T>>& items) {
    items.erase(std::remove_if(items.begin(), items.end(), [](const Ref<T>& r) { return !r; }), items.end());
}
} // namespace

namespace {
// Frames of the largest device buffer expected; the scratch buffers are made this large up front so the
// audio thread does not allocate.
constexpr size_t kScratchFrames = 8192;
} // namespace

AudioMixer::AudioMixer()
    : m_roomSend(kScratchFrames * 2, 0.0f), m_voiceIn(kScratchFrames * 2, 0.0f),
      m_hrtfLine(kScratchFrames + kHrtfHistory, 0.0f), m_hrtfEar(kScratchFrames, 0.0f) {}

// The audio callback and the opening thread both use this mixer, so they must be finished before
// any member is destroyed.
AudioMixer::~AudioMixer() {
    CloseDevice();
}

uint64_t AudioMixer::NewVoiceId() {
    return g_nextVoiceId++;
}

void AudioMixer::Register(AudioSource& source, Engine& engine) {
    // The first engine to register something is kept; until then LateUpdate has no clock and does
    // no voice work.
    if (!m_engine) m_engine = &engine;
    m_sources.emplace_back(&source);
}

void AudioMixer::Register(AudioListener& listener, Engine& engine) {
    if (!m_engine) m_engine = &engine;
    m_listeners.emplace_back(&listener);
}

void AudioMixer::SetMasterVolume(float volume) {
    m_masterVolume = Mathf::Clamp01(volume);
}

void AudioMixer::SetRoomReverb(float level) {
    m_roomTarget = Mathf::Clamp01(level);
}

void AudioMixer::SetHrtfEnabled(bool enabled) {
    if (!enabled) {
        m_hrtf.reset();
        return;
    }
    // A set already in use stays, including one given through SetHrtf.
    if (m_hrtf) return;
    // Read once a run: every engine of the process shares the set, or the reason there is none.
    static std::shared_ptr<const HrtfSet> s_loaded;
    static std::string s_error;
    // Either outcome is remembered: a loaded set or an error text keeps later calls from reading
    // the file again.
    if (!s_loaded && s_error.empty()) {
        s_loaded = HrtfSet::Load(HrtfSet::kDefaultPath, s_error);
        // The taps and delays are applied sample by sample at the output rate, so a set measured
        // at another rate would sound wrong and is dropped.
        if (s_loaded && s_loaded->SampleRate() != kOutputRate) {
            s_error = std::string(HrtfSet::kDefaultPath) + " is measured at " +
                      std::to_string(s_loaded->SampleRate()) + " Hz, not " + std::to_string(kOutputRate);
            s_loaded.reset();
        }
        if (s_loaded) {
            Log::Info("Audio: head responses from " + std::string(HrtfSet::kDefaultPath) + " (" +
                      std::to_string(s_loaded->Directions()) + " directions)");
        } else {
            Log::Warning("Audio: " + s_error + "; 3D sounds are panned");
        }
    }
    // Still null after a failed load, which makes MakeVoice pan.
    m_hrtf = s_loaded;
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
    m_groupVolume[static_cast<size_t>(group)] = Mathf::Clamp01(volume);
}

void AudioMixer::OpenDevice(DeviceOpener open) {
    // A second call does nothing while a device is open or on its way.
    if (m_device || m_opening.valid()) return;
    if (!open) open = &AudioDevice::Open;
    // Probing the sound servers takes a tenth of a second and more; the first frames do not wait for it.
    // The browser's audio context belongs to the page's thread: there it opens in the next frame.
    m_opening = std::async(Application::kInBrowser ? std::launch::deferred : std::launch::async,
                           [this, open = std::move(open)] {
        Opened opened;
        opened.device = open(*this, opened.report);
        return opened;
    });
}

void AudioMixer::TakeOpenedDevice() {
    // A zero wait only polls, so the frame never blocks on a thread still probing. A deferred open
    // reports "deferred" rather than "timeout", so it gets past this test and runs inside get()
    // below, on this thread.
    if (!m_opening.valid() || m_opening.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    Opened opened = m_opening.get();
    m_device = std::move(opened.device);
    if (m_device) {
        Log::Info("Audio: " + opened.report);
    } else {
        Log::Warning("Audio: " + opened.report + "; sound is off");
    }
}

void AudioMixer::CloseDevice() {
    if (m_opening.valid()) m_device = m_opening.get().device;
    // Closing waits for a running callback, so the mixer is not in use once this returns.
    m_device.reset();
}

int AudioMixer::VoiceCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_live.size());
}

AudioListener* AudioMixer::ActiveListener() const {
    for (const auto& l : m_listeners)
        if (AudioListener* listener = l.Get(); listener && listener->IsActiveAndEnabled()) return listener;
    return nullptr;
}

void AudioMixer::Audible(std::vector<AudibleSound>& out) const {
    AudioListener* listener = ActiveListener();
    for (const auto& ref : m_sources) {
        const AudioSource* s = ref.Get();
        // Pause and mute belong to the source, so they hide its one-shots as well as its main
        // clip.
        if (!s || s->m_mute || s->m_paused || (m_listenerPaused && !s->m_ignoreListenerPause)) continue;
        const Vector3 position = s->GetTransform().Position();
        float reach = 1.0f;
        if (s->m_spatialBlend > 0.0f && listener) {
            const float distance = (position - listener->GetTransform().Position()).Magnitude();
            const float attenuation = Attenuation(s->m_rolloff, distance, s->m_minDistance, s->m_maxDistance);
            // Only the 3D share of the sound fades with distance: a blend of 0.5 with an
            // attenuation of 0.4 gives 0.5 + 0.5 * 0.4 = 0.7.
            reach = 1.0f - s->m_spatialBlend + s->m_spatialBlend * attenuation;
        }
        auto add = [&](const std::shared_ptr<AudioClip>& clip, float volume, const std::string& caption) {
            if (clip) out.push_back({clip, position, volume * reach, s->m_spatialBlend > 0.0f, caption});
        };
        // The play state covers the main clip alone; one-shots are listed even when the source
        // itself is stopped.
        if (s->m_state == AudioSource::State::Playing) add(s->m_clip, s->m_volume, {});
        for (const auto& shot : s->m_oneShots)
            add(shot.clip, s->m_volume * shot.volumeScale, shot.caption);
    }
}

void AudioMixer::LateUpdate() {
    TakeOpenedDevice();
    if (!m_engine) return;
    // Runs before Sync, so the read-back sees this frame's progress, and a sound started this
    // frame enters the live list afterwards and begins at its first frame.
    if (!m_device && !m_opening.valid()) Advance(m_engine->Time().UnscaledDeltaTime());
    Sync();
}

// The order matters: ReadBack removes finished sounds before BuildVoices looks at the sources, or
// they would be handed over again, and Merge needs the finished list.
void AudioMixer::Sync() {
    ReadBack();
    BuildVoices();
    Merge();
}

// ---- Frame sync ----

void AudioMixer::ReadBack() {
    m_readback.clear();
    // Room for every voice handed over at the last merge, so the lock below never allocates.
    m_readback.reserve(m_liveCount);
    {
        // Only copies are taken under the lock, so the audio thread waits briefly. They keep the
        // id order of m_live, which FindReadback searches by.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Voice& v : m_live)
            m_readback.push_back(Readback{v.id, v.position, v.ended});
    }
    // From here to the end of the sync the source references are used without a null check, so
    // expired ones have to go first.
    DropExpired(m_sources);
    DropExpired(m_listeners);
    for (const auto& ref : m_sources) {
        AudioSource& s = *ref.Get();
        if (s.m_state == AudioSource::State::Playing) {
            // A voice started since the last merge has no entry yet, so its source is left as it
            // is.
            if (const Readback* r = FindReadback(s.m_voice)) {
                if (r->ended) {
                    s.m_state = AudioSource::State::Stopped;
                    s.m_paused = false;
                    s.m_voice = 0;
                    s.m_time = 0.0f;
                    s.m_seekPending = false;
                } else if (!s.m_seekPending && s.m_clip) {
                    // Clip frames become seconds: frame 24000 of a 48000 Hz clip reads as 0.5.
                    // While a seek is pending this is skipped, or the old position would overwrite
                    // the requested time.
                    s.m_time = static_cast<float>(r->position / s.m_clip->SampleRate());
                }
            }
        }
        auto& shots = s.m_oneShots;
        shots.erase(std::remove_if(shots.begin(), shots.end(),
                                   [this](const AudioSource::OneShot& o) {
                                       // A one-shot with no entry is new rather than finished, so
                                       // it stays.
                                       const Readback* r = FindReadback(o.voice);
                                       return r && r->ended;
                                   }),
                    shots.end());
    }
}

const AudioMixer::Readback* AudioMixer::FindReadback(uint64_t id) const {
    // Binary search for the first id not below the key; a different id there means the voice is
    // unknown. The pointer holds until m_readback is next changed.
    auto it = std::lower_bound(m_readback.begin(), m_readback.end(), id,
                               [](const Readback& r, uint64_t key) { return r.id < key; });
    return it != m_readback.end() && it->id == id ? &*it : nullptr;
}

void AudioMixer::BuildVoices() {
    m_next.clear();
    AudioListener* listener = ActiveListener();
    m_hasListener = listener != nullptr;
    if (listener) {
        m_listenerPosition = listener->GetTransform().Position();
        m_listenerRight = listener->GetTransform().Right();
        m_listenerForward = listener->GetTransform().Forward();
        m_listenerUp = listener->GetTransform().Up();
    }
    // Counts one main voice per source plus its one-shots, an upper bound that lets the list grow
    // once at most.
    size_t wanted = 0;
    for (const auto& ref : m_sources)
        wanted += 1 + ref->m_oneShots.size();
    m_next.reserve(wanted);
    for (const auto& ref : m_sources) {
        AudioSource& s = *ref.Get();
        if (s.m_state == AudioSource::State::Playing && s.m_clip) {
            Voice v = MakeVoice(s, s.m_voice, s.m_clip, s.m_volume, s.m_loop);
            // The seek travels as a clip frame: 1.5 seconds at 48000 Hz is frame 72000. The
            // source's flag is then cleared, since Merge applies the seek in this same sync.
            if (s.m_seekPending) v.seek = static_cast<double>(s.m_time) * s.m_clip->SampleRate();
            s.m_seekPending = false;
            m_next.push_back(std::move(v));
        }
        for (const auto& shot : s.m_oneShots)
            m_next.push_back(MakeVoice(s, shot.voice, shot.clip, s.m_volume * shot.volumeScale, false));
    }
    // Sources are visited in registration order, not id order, so the list must be sorted before
    // the merge.
    std::sort(m_next.begin(), m_next.end(), [](const Voice& a, const Voice& b) { return a.id < b.id; });
}

AudioMixer::Voice AudioMixer::MakeVoice(const AudioSource& s, uint64_t id, std::shared_ptr<AudioClip> clip,
                                        float gain, bool loop) const {
    Voice v;
    v.id = id;
    // A 24000 Hz clip at pitch 1 moves 0.5 clip frames per output frame; at pitch 2 it moves 1.
    v.step = static_cast<double>(s.m_pitch) * clip->SampleRate() / kOutputRate;
    v.loop = loop;
    v.roomSend = s.m_group == AudioGroup::Effects;
    // A paused voice stays in the list, which is how its position survives until it resumes.
    v.paused = s.m_paused || (m_listenerPaused && !s.m_ignoreListenerPause);
    gain *= GroupVolume(s.m_group);
    // Mute only zeroes the gain, so the voice keeps moving and comes back in at the right place.
    if (s.m_mute) gain = 0.0f;

    float blend = s.m_spatialBlend;
    // 2D: each input channel to its own side (a mono clip reaches both through ll + rl).
    v.ll = (1.0f - blend) * gain;
    v.rr = (1.0f - blend) * gain;
    if (blend > 0.0f) {
        // These defaults stand when there is no listener: full level on both sides.
        float left = 1.0f;
        float right = 1.0f;
        float attenuation = 1.0f;
        if (m_hasListener) {
            Vector3 offset = s.GetTransform().Position() - m_listenerPosition;
            float distance = offset.Magnitude();
            attenuation = Attenuation(s.m_rolloff, distance, s.m_minDistance, s.m_maxDistance);
            if (m_hrtf) {
                // The head responses take over the 3D share, leaving only the 2D share in ll and
                // rr. The cross gains stay 0, so just two current gains need setting before the
                // early return.
                SpatialiseWithHrtf(v, offset, distance, blend * gain * attenuation);
                v.clip = std::move(clip);
                v.curLl = v.ll;
                v.curRr = v.rr;
                return v;
            }
            // At the listener's own position there is no direction to divide out, so the sound
            // stays centred.
            if (distance > 1e-4f) {
                float pan = Vector3::Dot(offset / distance, m_listenerRight);
                left = 1.0f - kPanDepth * std::max(pan, 0.0f);
                right = 1.0f - kPanDepth * std::max(-pan, 0.0f);
            }
        }
        // 3D: the clip is folded to mono, then panned.
        float g = blend * gain * attenuation * 0.5f;
        // The 0.5 in g averages the two inputs. For a full-blend source at gain 1 and attenuation
        // 0.5, straight to the right, g is 0.25 and left is 0.2: ll and rl become 0.05, lr and rr
        // 0.25. A mono sample then reaches the left at 0.1 and the right at 0.5.
        v.ll += g * left;
        v.rl += g * left;
        v.lr += g * right;
        v.rr += g * right;
    }
    v.clip = std::move(clip);
    // A new voice starts at its target gains, so its attack is not faded in; Merge replaces these
    // for a voice already playing.
    v.curLl = v.ll;
    v.curRl = v.rl;
    v.curLr = v.lr;
    v.curRr = v.rr;
    return v;
}

void AudioMixer::SpatialiseWithHrtf(Voice& v, Vector3 offset, float distance, float gain) const {
    float azimuth = 0.0f;
    float elevation = 0.0f;
    if (distance > 1e-4f) {
        const Vector3 d = offset / distance;
        // Straight ahead is 0 degrees, right is 90, left is -90. A source at the listener's
        // position keeps 0 for both angles and so sounds from the front.
        azimuth = std::atan2(Vector3::Dot(d, m_listenerRight), Vector3::Dot(d, m_listenerForward)) * Mathf::kRad2Deg;
        // Rounding can push the dot product just past 1, where asin gives NaN; the clamp prevents
        // that.
        elevation = std::asin(std::clamp(Vector3::Dot(d, m_listenerUp), -1.0f, 1.0f)) * Mathf::kRad2Deg;
    }
    v.hrtf = true;
    v.hrtfGain = gain;
    v.curHrtfGain = gain;
    m_hrtf->Lookup(azimuth, elevation, v.response);
    v.curResponse = v.response;
}

void AudioMixer::Merge() {
    bool warnNoListener = false;
    // The search runs before the lock and the warning is logged after it, so neither holds up the
    // audio thread.
    if (!m_warnedNoListener && !m_hasListener)
        for (const auto& ref : m_sources)
            if (ref->m_spatialBlend > 0.0f && ref->m_state == AudioSource::State::Playing)
                warnNoListener = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Both lists are sorted by id: walk them together.
        size_t j = 0;
        for (Voice& v : m_next) {
            // The index only moves forward, so the walk is linear. With live ids 3, 5, 8 and new
            // ids 5, 9, it skips 3, matches 5 and runs off the end for 9. Ids 3 and 8 are not in
            // the new list and fall silent with the swap.
            while (j < m_live.size() && m_live[j].id < v.id)
                ++j;
            if (j < m_live.size() && m_live[j].id == v.id) {
                const Voice& old = m_live[j];
                v.position = old.position;
                v.ended = old.ended;
                // Ramp from where the audio thread left the gains.
                v.curLl = old.curLl;
                v.curRl = old.curRl;
                v.curLr = old.curLr;
                v.curRr = old.curRr;
                // A voice that has just changed from panning to head responses has no earlier
                // state to continue, so it keeps its starting values and an empty history.
                if (v.hrtf && old.hrtf) {
                    v.curHrtfGain = old.curHrtfGain;
                    v.curResponse = old.curResponse;
                    v.history = old.history;
                }
            }
            // Comes after the carry-over so that a seek wins over the old position and revives a
            // voice that had ended.
            if (v.seek >= 0.0) {
                v.position = v.seek;
                v.ended = false;
                v.seek = -1.0;
            }
        }
        // Swapping hands over the list without allocating or freeing; the old one is left in
        // m_next.
        m_live.swap(m_next);
        m_liveMaster = m_masterVolume;
        m_liveRoomTarget = m_roomTarget;
        m_liveCount = m_live.size();
    }
    // The dropped voices (and maybe their clips) are freed here, on the main thread.
    m_next.clear();
    if (warnNoListener) {
        m_warnedNoListener = true;
        Log::Warning(
            "Audio: 3D sources are playing but there is no enabled audio listener; they play unpanned");
    }
}

// ---- Mixing (audio thread) ----

void AudioMixer::Fill(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The room path goes on while its level is above 0, so the reverb can fade out after the
    // target drops to 0.
    if (m_liveRoomTarget > 0.0f || m_room.Level() > 0.0f) {
        MixThroughRoom(out, frames);
    } else {
        m_room.Clear();
        for (Voice& v : m_live)
            if (!v.paused && !v.ended) MixVoice(v, out, frames);
    }
    float master = m_liveMaster;
    // The soft clip comes last, on the sum of all voices after the master volume, where the peaks
    // add up.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = SoftClip(out[i] * master);
}

void AudioMixer::MixThroughRoom(float* out, int frames) {
    const size_t samples = static_cast<size_t>(frames) * 2;
    if (m_roomSend.size() < samples) m_roomSend.resize(samples);
    float* send = m_roomSend.data();
    std::fill(send, send + samples, 0.0f);
    // Voices of the Effects group are gathered apart, so the room is fed by them alone; the rest
    // go straight to the output.
    for (Voice& v : m_live)
        if (!v.paused && !v.ended) MixVoice(v, v.roomSend ? send : out, frames);
    for (size_t i = 0; i < samples; ++i)
        out[i] += send[i];
    m_room.Process(send, out, frames, m_liveRoomTarget);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const size_t samples = static_cast<size_t>(frames) * 2;
    if (m_voiceIn.size() < samples) m_voiceIn.resize(samples);
    // The scratch buffer is shared by all voices and refilled for each. MixGains runs for
    // head-response voices too, because it carries their 2D share.
    ReadVoice(v, m_voiceIn.data(), frames);
    MixGains(v, m_voiceIn.data(), out, frames);
    if (v.hrtf) MixHrtf(v, m_voiceIn.data(), out, frames);
}

void AudioMixer::ReadVoice(Voice& v, float* in, int frames) {
    std::fill(in, in + static_cast<size_t>(frames) * 2, 0.0f);
    const AudioClip& clip = *v.clip;
    ClipFrameReader reader(clip);
    const int length = clip.Frames();
    // An empty clip has no frame to read: a looping voice stays alive and silent, any other ends.
    if (length == 0) {
        v.ended = !v.loop;
        return;
    }
    double pos = v.position;
    const bool stereo = clip.Channels() == 2;
    for (int i = 0; i < frames; ++i) {
        // The position falls between two frames: at 10.25 the output is frame 10 plus a quarter of
        // the way to frame 11, so 0.2 and 0.6 give 0.3.
        int i0 = static_cast<int>(pos);
        float frac = static_cast<float>(pos - i0);
        int i1 = i0 + 1;
        // After the last frame a loop blends into frame 0, which keeps the seam smooth; otherwise
        // the last frame is repeated.
        if (i1 >= length) i1 = v.loop ? 0 : length - 1;
        const float* a = reader.At(i0);
        if (stereo) {
            // Copied out before the next At call, so the result does not depend on the first
            // pointer staying valid.
            float l0 = a[0], r0 = a[1];
            const float* b = reader.At(i1);
            in[2 * i] = l0 + (b[0] - l0) * frac;
            in[2 * i + 1] = r0 + (b[1] - r0) * frac;
        } else {
            float s0 = a[0];
            // A mono sample goes to both inputs, so the gain and head-response code can treat
            // every clip as stereo.
            in[2 * i] = in[2 * i + 1] = s0 + (reader.At(i1)[0] - s0) * frac;
        }
        pos += v.step;
        if (pos >= length) {
            if (!v.loop) {
                v.ended = true;
                break;
            }
            // Keeps the overshoot so the loop stays in time: in a 100-frame clip, 101 becomes 1.
            // The remainder also copes with a step longer than the clip.
            pos = std::fmod(pos, static_cast<double>(length));
        }
    }
    v.position = pos;
}

void AudioMixer::MixGains(Voice& v, const float* in, float* out, int frames) {
    // Gains move linearly to their targets over the buffer, so changes do not click.
    const float inv = 1.0f / static_cast<float>(frames);
    const float dLl = (v.ll - v.curLl) * inv, dRl = (v.rl - v.curRl) * inv;
    const float dLr = (v.lr - v.curLr) * inv, dRr = (v.rr - v.curRr) * inv;
    float ll = v.curLl, rl = v.curRl, lr = v.curLr, rr = v.curRr;
    for (int i = 0; i < frames; ++i) {
        ll += dLl;
        rl += dRl;
        lr += dLr;
        rr += dRr;
        const float inL = in[2 * i], inR = in[2 * i + 1];
        out[2 * i] += inL * ll + inR * rl;
        out[2 * i + 1] += inL * lr + inR * rr;
    }
    // Set to the exact targets, which drops the rounding built up by the additions and makes the
    // next ramp flat unless a target changes.
    v.curLl = v.ll;
    v.curRl = v.rl;
    v.curLr = v.lr;
    v.curRr = v.rr;
}

namespace {
// Adds one ear's response to `x` (which holds AudioMixer::kHrtfHistory samples of the past before it)
// into every other sample of `out`, weighted from `w0` by `dw` a frame. `acc` holds `frames` floats.
void ConvolveEar(const float* taps, int count, int delay, const float* x, float* __restrict acc, float* out,
                 int frames, float w0, float dw) {
    std::fill(acc, acc + frames, 0.0f);
    // Tap by tap over blocks of eight frames: fixed-length inner loops the compiler vectorises.
    constexpr int kBlock = 8;
    // The largest multiple of eight: 500 frames give 496 in blocks and 4 in the tail loop.
    const int blocked = frames - frames % kBlock;
    for (int k = 0; k < count; ++k) {
        const float tap = taps[k];
        // Tap k reads the input delay + k frames back. Early frames therefore reach before x, into
        // the history, which is sized for the longest delay plus the most taps.
        const float* __restrict from = x - delay - k;
        for (int i = 0; i < blocked; i += kBlock)
            for (int j = 0; j < kBlock; ++j) acc[i + j] += tap * from[i + j];
        for (int i = blocked; i < frames; ++i) acc[i] += tap * from[i];
    }
    // Writes every second sample, one channel of the interleaved output, so the caller picks the
    // ear by its starting offset.
    for (int i = 0; i < frames; ++i) out[2 * i] += acc[i] * (w0 + dw * static_cast<float>(i));
}

bool SameResponse(const HrtfSet::Response& a, const HrtfSet::Response& b) {
    return a.leftDelay == b.leftDelay && a.rightDelay == b.rightDelay && a.left == b.left && a.right == b.right;
}
} // namespace

void AudioMixer::MixHrtf(Voice& v, const float* in, float* out, int frames) {
    const size_t length = static_cast<size_t>(kHrtfHistory + frames);
    if (m_hrtfLine.size() < length) m_hrtfLine.resize(length);
    if (m_hrtfEar.size() < static_cast<size_t>(frames)) m_hrtfEar.resize(static_cast<size_t>(frames));
    float* acc = m_hrtfEar.data();
    float* line = m_hrtfLine.data();
    // The line is the kept history followed directly by this buffer's input, so the convolution
    // can read backwards across the join.
    std::copy(v.history.begin(), v.history.end(), line);
    const float inv = 1.0f / static_cast<float>(frames);
    const float dg = (v.hrtfGain - v.curHrtfGain) * inv;
    float g = v.curHrtfGain;
    float* x = line + kHrtfHistory;
    for (int i = 0; i < frames; ++i) {
        g += dg;
        // The gain is applied before the convolution, so the history holds samples already scaled
        // and a gain change does not alter the tail of older sound.
        x[i] = 0.5f * (in[2 * i] + in[2 * i + 1]) * g;
    }
    auto render = [&](const HrtfSet::Response& r, float w0, float dw) {
        ConvolveEar(r.left.data(), r.taps, r.leftDelay, x, acc, out, frames, w0, dw);
        ConvolveEar(r.right.data(), r.taps, r.rightDelay, x, acc, out + 1, frames, w0, dw);
    };
    // An unchanged direction needs one pass; a crossfade costs two.
    if (SameResponse(v.curResponse, v.response)) {
        render(v.response, 1.0f, 0.0f);
    } else {
        // A new direction fades in over the buffer while the last one fades out.
        render(v.curResponse, 1.0f - inv, -inv);
        // The two weights sum to 1 on every frame: over 4 frames the old one runs 0.75, 0.5, 0.25,
        // 0 and the new one 0.25, 0.5, 0.75, 1.
        render(v.response, inv, inv);
        v.curResponse = v.response;
    }
    // Keeps the newest samples of the line. When the buffer is shorter than the history, part of
    // the old history moves down and is kept too.
    std::copy(line + frames, line + frames + kHrtfHistory, v.history.begin());
    v.curHrtfGain = v.hrtfGain;
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0.0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& v : m_live)
        if (!v.paused && !v.ended) AdvanceVoice(v, seconds * kOutputRate);
}

void AudioMixer::AdvanceVoice(Voice& v, double outputFrames) {
    const double length = v.clip->Frames();
    double pos = v.position + v.step * outputFrames;
    if (pos >= length) {
        // An empty clip ends here even when looping, since the remainder by a zero length would be
        // NaN.
        if (!v.loop || length <= 0.0) {
            v.ended = true;
            pos = length;
        } else {
            pos = std::fmod(pos, length);
        }
    }
    v.position = pos;
}
