/*
 * Builds vector, colour and transform tweens on TweenManager::To, which is handed a getter, a
 * setter, an end value and a duration. Vector and Colour pack their type into a TweenValue in the
 * getter and unpack it in the setter, giving 3 or 4 as the number of slots in use. The transform
 * functions pick a getter and setter by member pointer and go through TransformVector or
 * TransformRotation, which also link the tween to the transform's object.
 */
#include "platform/tween/Tweens.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

#include <memory>

namespace {
// The fourth slot is only padding: Tweens::Vector passes a count of 3 and ToVector reads the first
// three.
TweenValue FromVector(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector3 ToVector(const TweenValue& t) { return Vector3(t[0], t[1], t[2]); }

// Tweens a vector property of a transform; the tween dies with the transform's object.
TweenHandle TransformVector(TweenManager& tweens, Transform& transform, Vector3 (Transform::*get)() const,
                            void (Transform::*set)(const Vector3&), const Vector3& end, float duration) {
    // The closures hold this raw pointer for as long as the tween runs, so the link to the owning
    // object is what keeps them from outliving the transform.
    Transform* t = &transform;
    return Tweens::Vector(
               tweens, [t, get] { return (t->*get)(); }, [t, set](const Vector3& v) { (t->*set)(v); }, end, duration)
        .SetLink(transform.GetObject());
}

// One float runs 0..1; the rotation slerps from where it was when play began.
TweenHandle TransformRotation(TweenManager& tweens, Transform& transform, Quaternion (Transform::*get)() const,
                              void (Transform::*set)(const Quaternion&), const Quaternion& to, float duration) {
    Transform* t = &transform;
    // The getter writes the start rotation and the setter reads it, so both closures share one
    // quaternion that lives as long as either of them. The getter has to run before the first set.
    auto from = std::make_shared<Quaternion>();
    return tweens
        .To(
            [t, from, get] {
                *from = (t->*get)();
                // Starting at 0 with an end of 1 makes the float itself the slerp parameter: at k
                // = 0.25 the rotation is a quarter of the way to `to`. Values outside 0..1 are
                // passed on unclamped.
                return 0.0f;
            },
            [t, from, to, set](float k) { (t->*set)(Quaternion::SlerpUnclamped(*from, to, k)); }, 1.0f,
            duration)
        .SetLink(transform.GetObject());
}
} // namespace

TweenHandle Tweens::Vector(TweenManager& tweens, std::function<Vector3()> getter,
                           std::function<void(const Vector3&)> setter, const Vector3& end, float duration) {
    return tweens.To([getter] { return FromVector(getter()); }, [setter](const TweenValue& v) { setter(ToVector(v)); },
                     3, FromVector(end), duration);
}

TweenHandle Tweens::Colour(TweenManager& tweens, std::function<Color()> getter,
                           std::function<void(const Color&)> setter, const Color& end, float duration) {
    // Alpha is tweened along with the other three channels.
    return tweens.To(
        [getter] {
            Color c = getter();
            return TweenValue{c.r, c.g, c.b, c.a};
        },
        [setter](const TweenValue& v) { setter(Color(v[0], v[1], v[2], v[3])); }, 4, {end.r, end.g, end.b, end.a},
        duration);
}

TweenHandle Tweens::Move(TweenManager& tweens, Transform& transform, const Vector3& end, float duration) {
    return TransformVector(tweens, transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenHandle Tweens::LocalMove(TweenManager& tweens, Transform& transform, const Vector3& end, float duration) {
    return TransformVector(tweens, transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenHandle Tweens::Scale(TweenManager& tweens, Transform& transform, const Vector3& end, float duration) {
    return TransformVector(tweens, transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

TweenHandle Tweens::LocalRotate(TweenManager& tweens, Transform& transform, const Vector3& endEuler,
                                float duration) {
    // The angles become one orientation before the tween starts, so full turns are lost: 370
    // degrees about an axis names the same end as 10.
    return TransformRotation(tweens, transform, &Transform::LocalRotation, &Transform::SetLocalRotation,
                             Quaternion::Euler(endEuler), duration);
}

TweenHandle Tweens::Rotate(TweenManager& tweens, Transform& transform, const Quaternion& end, float duration) {
    return TransformRotation(tweens, transform, &Transform::Rotation, &Transform::SetRotation, end, duration);
}
