#pragma once

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <string>

namespace Ombrel::Utils {

/// Simple class name of a type, without namespaces ("SendNotifications").
std::string SimpleTypeName(const std::type_info& type);

/// Base of every manager: one registered instance per class, found on demand (never made on a miss),
/// duplicates removed, optionally kept across scene loads, absent once the application quits.
/// The registry's state is kept per class and per engine run.
template <class T>
class SingletonX : public Behaviour {
public:
    /// The registered instance, else the first one in the loaded scenes; nullptr (with one logged error
    /// a run) when there is none, and once the application is quitting. Valid for this frame; hold a Ref.
    static T* Instance() {
        State& s = GetState();
        if (s.shuttingDown) return nullptr;
        if (!s.instance) {
            if (T* found = Engine::Current().FindObjectOfType<T>()) s.instance = found;
        }
        if (!s.instance && !s.missReported) {
            Log::Error(SimpleTypeName(typeid(T)) + ": none in the loaded scenes; the call goes without it");
            s.missReported = true;
        }
        return s.instance.Get();
    }

protected:
    /// True when the registered instance is another component than this one.
    bool InstanceAlreadyExists() { return Instance() != static_cast<T*>(this); }

    /// Registers this component, or destroys its object as a duplicate; with `dontDestroy` the
    /// registered instance's object survives scene loads.
    void CreateInstance(bool dontDestroy) {
        State& s = GetState();
        if (!s.instance) {
            s.instance = static_cast<T*>(this);
        } else if (InstanceAlreadyExists()) {
            GetObject().GetScene().GetEngine().Destroy(GetObject());
            return;
        }
        if (dontDestroy) GetObject().GetScene().GetEngine().DontDestroyOnLoad(GetObject());
    }

    /// Quit hook: from now on Instance is absent for this class.
    void OnApplicationQuit() override { GetState().shuttingDown = true; }

private:
    struct State {
        uint64_t runId = 0;
        bool shuttingDown = false;
        bool missReported = false;
        Ref<T> instance;
    };
    static State& GetState() {
        static State state;
        uint64_t run = Engine::Current().RunId();
        if (state.runId != run) state = State{run, false, false, {}};
        return state;
    }
};

} // namespace Ombrel::Utils
