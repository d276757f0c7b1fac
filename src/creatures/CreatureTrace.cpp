/*
 * Builds the trace records for enemies, creatures and the kill camera by routing each call through
 * one helper that prepends the object's name and the event.
 */
#include "creatures/CreatureTrace.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
void Emit(const char* kind, const SceneObject& object, const char* event, std::vector<TraceField> fields) {
    // Inserting at the front keeps "object" and "event" ahead of the caller's own fields.
    fields.insert(fields.begin(), {{"object", object.Name()}, {"event", event}});
    Engine::Current().Trace().Emit(kind, std::move(fields));
}
} // namespace

void CreatureTrace::Enemy(const SceneObject& enemy, const char* event, std::vector<TraceField> fields) {
    Emit("enemy", enemy, event, std::move(fields));
}

void CreatureTrace::Creature(const SceneObject& creature, const char* event, std::vector<TraceField> fields) {
    Emit("creature", creature, event, std::move(fields));
}

void CreatureTrace::KillCam(const SceneObject& enemy, const char* event) {
    Emit("killcam", enemy, event, {});
}
