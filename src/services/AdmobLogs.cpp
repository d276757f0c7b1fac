/*
 * Start launches one routine that reads the stored flag and takes one of two paths. With the flag
 * off it watches for the unlocking gesture; with it on it shows a toast after five seconds and
 * then disables itself. LogsEnabled is what AdmobMonetization reads before showing its own toasts.
 */
#include "services/AdmobLogs.h"

#include "core/utils/AndroidNativeX.h"
#include "platform/input/Input.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <algorithm>

void AdmobLogs::Start() {
    StartRoutine(Run());
}

Routine AdmobLogs::Run() {
    // Only a stored 1 counts as on. A successful gesture writes the store but not this field, so
    // the current session stays without logs.
    LogsEnabled = SettingsSystem::Of(Engine::Current()).Store().GetInt(LOG_KEY, 0) == 1;
    if (!LogsEnabled) {
        co_await WatchGesture();
        co_return;
    }
    co_await Wait::Seconds(5.0);
    Ombrel::Utils::AndroidNativeX::ShowToast(kUnlockedToast, true);
    SetEnabled(false);
}

Routine AdmobLogs::WatchGesture() {
    Engine& engine = Engine::Current();
    float elapsed = 0.0f;
    float held = 0.0f;
    // Both timers add up frame time. With the defaults, holds of 1.5 and 1.6 seconds inside the
    // ten-second window make 3.1, which passes the limit of 3.
    while (elapsed < float(LimitedTimeInSeconds)) {
        const float frame = engine.Time().DeltaTime();
        elapsed += frame;
        // Separate holds add up: the hold time is never reset.
        if (TouchesOnScreen() >= NumberOfTouches) held += frame;
        if (held > float(TouchTimerLimit)) {
            SettingsStore& store = SettingsSystem::Of(engine).Store();
            store.SetInt(LOG_KEY, 1);
            // Flushed before the quit request so that the flag is there at the next start.
            store.Flush();
            engine.Trace().Emit("dev_mode", {{"unlocked", true}});
            engine.RequestQuit();
            co_return;
        }
        co_await Wait::Frame();
    }
}

int AdmobLogs::TouchesOnScreen() const {
    const Input& input = Engine::Current().Subsystems().Get<Input>();
    // The mouse's way: the right and middle buttons held together (the left one belongs to the UI).
    const bool mouseGesture = input.GetKey(KeyCode::Mouse1) && input.GetKey(KeyCode::Mouse2);
    return mouseGesture ? std::max(input.TouchCount(), NumberOfTouches) : input.TouchCount();
}
