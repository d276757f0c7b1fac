/*
 * Emits one trace event with the stage name and the level time.
 */
#include "creatures/ScareTrace.h"

#include "platform/scene/Engine.h"

void ScareTrace::Stage(const char* stage) {
    Engine& engine = Engine::Current();
    engine.Trace().Emit("scare", {{"stage", stage}, {"levelTime", engine.Time().TimeSinceLevelLoad()}});
}
