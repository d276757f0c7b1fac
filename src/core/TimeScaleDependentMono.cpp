/*
 * Skips both frame hooks at any scale but 1, so slow motion at 0.5 stops them too.
 */
#include "core/TimeScaleDependentMono.h"

#include "platform/scene/Engine.h"

void TimeScaleDependentMono::Update() {
    if (Engine::Current().Time().TimeScale() == 1.0f) MyUpdate();
}

void TimeScaleDependentMono::LateUpdate() {
    if (Engine::Current().Time().TimeScale() == 1.0f) MyLateUpdate();
}
