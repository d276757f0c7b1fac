/*
 * Moves a target along a keyed path and switches objects on or off as its clock passes their
 * times. Keys and switches are sorted by time on insertion, which the binary searches and the
 * forward-moving m_nextSwitch index rely on. Play looks up named targets and rewinds, then Animate
 * advances the clock and Seek applies the camera pose and the switches that are due. Switches and
 * the completion callback can call back into the timeline, so the index and playing flag are
 * updated before they run.
 */
#include "platform/anim/TimelineDirector.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

void TimelineDirector::SetCameraTarget(Transform* target) {
    m_cameraTarget = target ? &target->GetObject() : nullptr;
}

void TimelineDirector::AddCameraKey(float time, const Vector3& position, const Quaternion& rotation) {
    auto it = std::lower_bound(m_cameraKeys.begin(), m_cameraKeys.end(), time,
                               [](const CameraKey& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps the key times distinct, so ApplyCamera does not divide by a
    // zero interval.
    if (it != m_cameraKeys.end() && it->time == time)
        *it = {time, position, rotation};
    else
        m_cameraKeys.insert(it, {time, position, rotation});
    m_curvesDirty = true;
}

void TimelineDirector::AddSwitch(float time, SceneObject& target, bool active) {
    Switch s{time, Ref<SceneObject>(&target), {}, active};
    // upper_bound puts a new switch after those of equal time, so two switches at 2.0 apply in the
    // order they were added.
    auto it = std::upper_bound(m_switches.begin(), m_switches.end(), time,
                               [](float t, const Switch& e) { return t < e.time; });
    m_switches.insert(it, std::move(s));
}

void TimelineDirector::AddSwitch(float time, const std::string& pathOrName, bool active) {
    Switch s{time, nullptr, pathOrName, active};
    auto it = std::upper_bound(m_switches.begin(), m_switches.end(), time,
                               [](float t, const Switch& e) { return t < e.time; });
    m_switches.insert(it, std::move(s));
}

float TimelineDirector::Duration() const {
    // An explicit duration also cuts playback short: with 2.0 set, a switch at 3.0 is not reached.
    if (m_duration > 0.0f) return m_duration;
    float end = 0.0f;
    if (!m_cameraKeys.empty()) end = m_cameraKeys.back().time;
    if (!m_switches.empty()) end = std::max(end, m_switches.back().time);
    return end;
}

void TimelineDirector::OnEnable() {
    AnimatedBehaviour::OnEnable();
    if (m_playOnEnable) Play();
}

void TimelineDirector::OnDisable() {
    // Playback is not resumed on the next activation; OnEnable starts it again from 0 when
    // m_playOnEnable is set.
    m_playing = false;
}

void TimelineDirector::Play() {
    // Names are looked up again on each play, and before Seek, which may already need the targets
    // of switches at 0.
    for (Switch& s : m_switches) {
        if (s.targetName.empty()) continue;
        Engine* engine = Engine::CurrentOrNull();
        s.target = engine ? engine->Find(s.targetName) : nullptr;
        if (!s.target)
            WarnOnce("switch:" + s.targetName,
                     "Anim: timeline on '" + GetObject().Name() + "' found no object '" + s.targetName + "'");
    }
    m_playing = true;
    m_time = 0.0f;
    m_nextSwitch = 0;
    Seek(0.0f);
}

void TimelineDirector::Stop() {
    m_playing = false;
}

void TimelineDirector::Skip() {
    if (!m_playing) return;
    Animate(Duration() - m_time);
}

void TimelineDirector::Animate(float deltaTime) {
    if (!m_playing) return;
    m_time = std::min(m_time + std::max(0.0f, deltaTime), Duration());
    Seek(m_time);
    // A switch may have stopped or restarted this timeline.
    if (!m_playing || m_time < Duration()) return;
    // Cleared before the callback, so that one calling Play again leaves the timeline running.
    m_playing = false;
    if (m_onComplete) {
        // The copy keeps the running function alive if it replaces m_onComplete.
        auto callback = m_onComplete;
        callback();
    }
}

void TimelineDirector::Seek(float time) {
    ApplyCamera(time);
    // Switches may activate objects whose behaviours restart this timeline; re-check after each.
    while (m_playing && m_nextSwitch < m_switches.size() && m_switches[m_nextSwitch].time <= time) {
        // The index moves on before SetActive, so a nested Play can reset it without it being
        // raised afterwards.
        Switch& s = m_switches[m_nextSwitch++];
        if (SceneObject* target = s.target.Get()) target->SetActive(s.active);
    }
}

void TimelineDirector::RebuildCurves() {
    m_pathX = m_pathY = m_pathZ = AnimationCurve();
    for (const CameraKey& k : m_cameraKeys) {
        m_pathX.AddKey(Keyframe(k.time, k.position.x));
        m_pathY.AddKey(Keyframe(k.time, k.position.y));
        m_pathZ.AddKey(Keyframe(k.time, k.position.z));
    }
    m_pathX.SmoothInteriorTangents();
    m_pathY.SmoothInteriorTangents();
    m_pathZ.SmoothInteriorTangents();
    m_curvesDirty = false;
}

void TimelineDirector::ApplyCamera(float time) {
    SceneObject* target = m_cameraTarget.Get();
    if (!target || m_cameraKeys.empty()) return;
    if (m_curvesDirty) RebuildCurves();
    Transform& t = target->GetTransform();
    t.SetPosition({m_pathX.Evaluate(time), m_pathY.Evaluate(time), m_pathZ.Evaluate(time)});

    auto upper = std::upper_bound(m_cameraKeys.begin(), m_cameraKeys.end(), time,
                                  [](float v, const CameraKey& k) { return v < k.time; });
    if (upper == m_cameraKeys.begin()) {
        t.SetRotation(upper->rotation);
    } else if (upper == m_cameraKeys.end()) {
        t.SetRotation(m_cameraKeys.back().rotation);
    } else {
        const CameraKey& a = *(upper - 1);
        const CameraKey& b = *upper;
        // Keys at 1 and 3 seconds with time 1.5 give a fraction of 0.25.
        t.SetRotation(Quaternion::Slerp(a.rotation, b.rotation, (time - a.time) / (b.time - a.time)));
    }
}
