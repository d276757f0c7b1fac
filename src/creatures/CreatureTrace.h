#pragma once

#include "platform/log/EventTrace.h"

#include <vector>

class SceneObject;

/// The creatures' trace events, each naming the creature's object:
/// `enemy` with "event" "state" (and the "trigger" fired), "sighting", "spawn" or "flee" (with the
/// "position"), "vanish"; `creature` with "event" "waypoint" (the "reached" and "next" indices) or "death";
/// `killcam` with "event" "start" or "hit".
class CreatureTrace {
public:
    static void Enemy(const SceneObject& enemy, const char* event, std::vector<TraceField> fields = {});
    static void Creature(const SceneObject& creature, const char* event, std::vector<TraceField> fields = {});
    static void KillCam(const SceneObject& enemy, const char* event);
};
