/*
 * Tracks one hint from waiting to shown or retired, using two flags and whether its object is
 * active in the scene.
 */
#include "level/HintData.h"

#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/scene/SceneObject.h"

HintData::HintData(SceneObject* _obj, HintType _type, OffscreenIndicatorTarget* _target)
    : targetObj(_obj), target(_target), hintType(_type) {
    if (target) target->SetEnabled(false);
    // Starts from the present state, so the manager reacts only to an object that appears later.
    wasWaiting = IsWaiting();
}

void HintData::Show() {
    isUsed = true;
    if (target) target->SetEnabled(true);
}

// A hint that was shown stays used, not skipped; either flag keeps it from being shown again.
void HintData::Hide() {
    isSkipped = !isUsed;
    if (target) target->SetEnabled(false);
}

bool HintData::CanShowHint() const {
    if (isSkipped || isUsed) return false;
    return targetObj && targetObj->ActiveInHierarchy();
}

bool HintData::IsWaiting() const {
    return !isSkipped && !isUsed && targetObj && !targetObj->ActiveInHierarchy();
}
