#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

class Transform;
class TweenManager;

/// Typed tweens on top of the float tweens: vectors, colours and the common transform tweens.
/// Transform tweens are linked to the transform's object, so they die with it.
namespace Tweens {
TweenHandle Vector(TweenManager& tweens, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                   const Vector3& end, float duration);
TweenHandle Colour(TweenManager& tweens, std::function<Color()> getter, std::function<void(const Color&)> setter,
                   const Color& end, float duration);
/// World position.
TweenHandle Move(TweenManager& tweens, Transform& transform, const Vector3& end, float duration);
TweenHandle LocalMove(TweenManager& tweens, Transform& transform, const Vector3& end, float duration);
TweenHandle Scale(TweenManager& tweens, Transform& transform, const Vector3& end, float duration);
/// Local rotation to `endEuler` degrees, interpolated along the shortest arc.
TweenHandle LocalRotate(TweenManager& tweens, Transform& transform, const Vector3& endEuler, float duration);
/// World rotation to `end`, interpolated along the shortest arc.
TweenHandle Rotate(TweenManager& tweens, Transform& transform, const Quaternion& end, float duration);
} // namespace Tweens
