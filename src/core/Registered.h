#pragma once

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <limits>

/// Base of an interface that a lower folder declares and calls and a higher folder implements (the HUD
/// behind the level's and the crosshair's requests), so that includes keep pointing down. The higher
/// side registers its implementation, not owned, for the engine run it registers in; `T::kMissing` is
/// the warning logged the first time in a run that nothing is registered. Main thread only.
template <class T>
class Registered {
public:
    static void Register(T& implementation) {
        s_current = &implementation;
        s_runId = RunId();
    }
    /// Only the registered implementation is removed.
    static void Unregister(T& implementation) {
        if (s_current == &implementation) s_current = nullptr;
    }
    /// The implementation registered in this run, else nullptr (with one warning per run).
    static T* Current() {
        const uint64_t run = RunId();
        if (s_current && s_runId == run) return s_current;
        if (s_warnedRunId != run) {
            Log::Warning(T::kMissing);
            s_warnedRunId = run;
        }
        return nullptr;
    }

protected:
    ~Registered() = default;

private:
    static uint64_t RunId() {
        const Engine* engine = Engine::CurrentOrNull();
        return engine ? engine->RunId() : 0;
    }

    static inline T* s_current = nullptr;
    static inline uint64_t s_runId = 0;
    static inline uint64_t s_warnedRunId = std::numeric_limits<uint64_t>::max();
};
