#pragma once

#include "level/HintType.h"
#include "platform/scene/Ref.h"

class OffscreenIndicatorTarget;
class SceneObject;

/// One registered hint: the hinted object, the indicator component on it, and whether it has been shown
/// or retired. Owned by the hint manager's slot array.
class HintData {
public:
    /// The hint was removed before it was ever shown.
    bool isSkipped = false;
    /// The hint has been shown.
    bool isUsed = false;
    /// The hinted object; reads as empty once destroyed.
    Ref<SceneObject> targetObj;
    /// The indicator component attached to `targetObj`.
    Ref<OffscreenIndicatorTarget> target;
    HintType hintType;

    /// Disables `_target`, so no marker shows until Show.
    HintData(SceneObject* _obj, HintType _type, OffscreenIndicatorTarget* _target);

    /// Marks the hint used and switches its marker on; it stays on until Hide.
    void Show();
    /// Retires the hint (skipped when it was never shown) and switches its marker off.
    void Hide();
    /// Neither shown nor retired, and its object exists and shows (is active in the scene): a marker never
    /// points at a place where nothing is yet.
    bool CanShowHint() const;
    /// Neither shown nor retired, its object there but not showing yet.
    bool IsWaiting() const;

    /// IsWaiting as the hint manager last saw it.
    bool wasWaiting = false;
};
