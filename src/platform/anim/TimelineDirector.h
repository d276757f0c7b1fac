#pragma once

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

class SceneObject;
class Transform;

/// Plays a cut-scene: a keyed path for a target transform (usually the camera's object) and object
/// switches at set times. Plays when its object becomes active (unless turned off) or on Play(); holds the
/// last pose at the end and then calls the completion callback. Scaled time.
class TimelineDirector : public AnimatedBehaviour {
public:
    /// The transform the camera path moves (world position and rotation). nullptr clears it.
    void SetCameraTarget(Transform* target);
    /// A camera key at `time` seconds. Positions follow a smooth curve through the keys (eased at the first
    /// and last), rotations turn between neighbouring keys. A key at an existing time replaces it.
    void AddCameraKey(float time, const Vector3& position, const Quaternion& rotation);
    /// Sets `target` active or inactive at `time` seconds.
    void AddSwitch(float time, SceneObject& target, bool active);
    /// The same for the object found by path or name (Engine::Find) when play begins; a missing object
    /// warns then and is skipped.
    void AddSwitch(float time, const std::string& pathOrName, bool active);

    /// Seconds: the explicit duration when set (> 0), else the last key or switch time.
    float Duration() const;
    void SetDuration(float seconds) { m_duration = seconds; }

    /// Play on every activation (true by default).
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }
    /// Called once each time playback reaches the end (not on Stop).
    void SetOnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); }

    /// Starts from the beginning; switches and the camera pose at 0 apply at once.
    void Play();
    /// Stops where it is; nothing further is switched.
    void Stop();
    /// Jumps to the end: every remaining switch applies, the camera takes its last pose, completion fires.
    void Skip();
    bool IsPlaying() const { return m_playing; }
    /// Seconds since play began.
    float Time() const { return m_time; }

    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    struct CameraKey {
        float time;
        Vector3 position;
        Quaternion rotation;
    };
    struct Switch {
        float time;
        Ref<SceneObject> target;
        std::string targetName; ///< Resolved when play begins when set.
        bool active;
    };

    void Seek(float time);
    void ApplyCamera(float time);
    void RebuildCurves();

    Ref<SceneObject> m_cameraTarget;
    std::vector<CameraKey> m_cameraKeys;
    AnimationCurve m_pathX, m_pathY, m_pathZ;
    bool m_curvesDirty = true;
    std::vector<Switch> m_switches; ///< Sorted by time (stable).
    size_t m_nextSwitch = 0;
    float m_duration = 0.0f;
    float m_time = 0.0f;
    bool m_playing = false;
    bool m_playOnEnable = true;
    std::function<void()> m_onComplete;
};
